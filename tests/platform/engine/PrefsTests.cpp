/*
 * Tests the preference store from its in-memory queue down to the SQLite file. Prefs is one static
 * store, so each test that opens it also closes it; changes queue up until Commit hands them to
 * the backend as one PrefBatch. Recording and counting backends show what reaches that boundary.
 * The file tests write a save, then alter it with raw SQL or changed bytes, and open it again
 * through a new backend. A damaged save must be moved aside unchanged, while one the game may not
 * write must stay exactly as it is.
 */
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SqlitePrefsBackend.h"
#include "tests/platform/engine/SaveTestFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include "platform/engine/Engine.h"

#include <bit>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Values compare by type and, for floats, bit for bit (so -0 and NaN count too).
bool SameValue(const PrefValue& a, const PrefValue& b) {
    // Checked first because std::get<float>(b) below would throw if b held another type.
    if (a.index() != b.index()) return false;
    // With == alone, 0.0 and -0.0 would count as equal and a NaN would differ from itself.
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// Strings are described by their length, since the tests store values of 100,000 characters and
// bytes that are not valid text. Floats also show their bits, as two that differ can print alike.
std::string Describe(const PrefValue& v) {
    std::ostringstream out;
    if (const int* i = std::get_if<int>(&v)) out << "int " << *i;
    if (const float* f = std::get_if<float>(&v))
        out << "float " << *f << " (bits 0x" << std::hex << std::bit_cast<std::uint32_t>(*f) << ")";
    if (const std::string* s = std::get_if<std::string>(&v)) out << "string of " << s->size() << " bytes";
    return out.str();
}

// Goes through both maps, so one run reports every missing, differing and unexpected key. The
// checks are non-fatal and the test carries on afterwards.
void ExpectSameMap(const PrefMap& expected, const PrefMap& actual) {
    EXPECT_EQ(expected.size(), actual.size());
    for (const auto& [key, value] : expected) {
        auto it = actual.find(key);
        if (it == actual.end()) {
            ADD_FAILURE() << "missing key \"" << key << "\"";
            // There is no entry to compare, and it->second would dereference the end iterator.
            continue;
        }
        EXPECT_TRUE(SameValue(value, it->second))
            << "key \"" << key << "\": expected " << Describe(value) << ", got " << Describe(it->second);
    }
    for (const auto& [key, value] : actual)
        if (!expected.contains(key)) ADD_FAILURE() << "unexpected key \"" << key << "\"";
}

// Records every batch it is given, into storage that outlives the backend.
class RecordingBackend : public MemoryPrefsBackend {
public:
    // The first `failures` commits throw and later ones succeed. The log is borrowed so that a
    // test can read it after Prefs has destroyed the backend.
    explicit RecordingBackend(std::vector<PrefBatch>* log, int failures = 0) : log_(log), failures_(failures) {}
    void Commit(const PrefBatch& batch) override {
        // Throws before anything is recorded, so a failed batch shows up neither in the log nor in
        // the stored map.
        if (failures_ > 0) {
            --failures_;
            throw PrefsError("disk full");
        }
        log_->push_back(batch);
        // The base class applies the batch, which keeps `stored` and `commits` usable in the
        // tests.
        MemoryPrefsBackend::Commit(batch);
    }

private:
    std::vector<PrefBatch>* log_;
    int failures_;
};

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Prefs is static, so whatever an earlier test left open is closed first.
        Prefs::Close();
        auto backend = std::make_unique<RecordingBackend>(&batches);
        // Taken before the move, because Prefs owns the backend afterwards. The pointer is good
        // until Prefs::Close.
        memory = backend.get();
        Prefs::Open(std::move(backend));
    }
    // Close commits what is still pending into `batches`, so it has to run here, while the
    // fixture's members still exist.
    void TearDown() override { Prefs::Close(); }

    std::vector<PrefBatch> batches;
    MemoryPrefsBackend* memory = nullptr;
};

// A value is never converted: with the float 3.0 stored, GetInt returns its default 7, yet HasKey
// is true because the key exists. A stored empty string is a value too and does not give the
// default.
TEST_F(PrefsStoreTest, ReadsGiveTheStoredValueOnlyForItsOwnType) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        PrefValue defaultValue; // its type picks the getter
        PrefValue expected;
        bool hasKey;
    };
    const Case cases[] = {
        {"missing int", [] {}, 7, 7, false},
        {"missing float", [] {}, 2.5f, 2.5f, false},
        {"missing string", [] {}, std::string("none"), std::string("none"), false},
        {"int as int", [] { Prefs::SetInt("k", -5); }, 7, -5, true},
        {"float as float", [] { Prefs::SetFloat("k", 0.1f); }, 2.5f, 0.1f, true},
        {"string as string", [] { Prefs::SetString("k", "abc"); }, std::string("none"), std::string("abc"), true},
        {"empty string as string", [] { Prefs::SetString("k", ""); }, std::string("none"), std::string(), true},
        {"float as int", [] { Prefs::SetFloat("k", 3.0f); }, 7, 7, true},
        {"string as int", [] { Prefs::SetString("k", "12"); }, 7, 7, true},
        {"int as float", [] { Prefs::SetInt("k", 3); }, 2.5f, 2.5f, true},
        {"string as float", [] { Prefs::SetString("k", "1.5"); }, 2.5f, 2.5f, true},
        {"int as string", [] { Prefs::SetInt("k", 3); }, std::string("none"), std::string("none"), true},
        {"float as string", [] { Prefs::SetFloat("k", 1.0f); }, std::string("none"), std::string("none"), true},
        {"int replaced by string", [] { Prefs::SetInt("k", 3); Prefs::SetString("k", "x"); }, 7, 7, true},
        {"string replaced by int", [] { Prefs::SetString("k", "x"); Prefs::SetInt("k", 4); }, 7, 4, true},
        {"deleted", [] { Prefs::SetInt("k", 3); Prefs::DeleteKey("k"); }, 7, 7, false},
        {"deleted then set", [] { Prefs::DeleteKey("k"); Prefs::SetInt("k", 9); }, 7, 9, true},
        {"after delete-all", [] { Prefs::SetInt("k", 3); Prefs::DeleteAll(); }, 7, 7, false},
        {"other key only", [] { Prefs::SetInt("k2", 3); }, 7, 7, false},
        {"committed", [] { Prefs::SetInt("k", 8); Prefs::Commit(); }, 7, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one store and mostly the key "k", so each starts from an emptied and
        // committed one.
        Prefs::DeleteAll();
        Prefs::Commit();
        c.setup();
        PrefValue got;
        // The default holds exactly one type, so one of these three getters runs.
        if (const int* d = std::get_if<int>(&c.defaultValue)) got = Prefs::GetInt("k", *d);
        if (const float* d = std::get_if<float>(&c.defaultValue)) got = Prefs::GetFloat("k", *d);
        if (const std::string* d = std::get_if<std::string>(&c.defaultValue)) got = Prefs::GetString("k", *d);
        EXPECT_TRUE(SameValue(c.expected, got)) << "expected " << Describe(c.expected) << ", got " << Describe(got);
        EXPECT_EQ(c.hasKey, Prefs::HasKey("k"));
    }
}

// Even DeleteKey queues nothing for an unknown key, so the Commit that follows does not reach the
// backend.
TEST_F(PrefsStoreTest, ReadsNeverQueueWrites) {
    Prefs::GetInt("a");
    Prefs::GetFloat("b", 1.0f);
    Prefs::GetString("c", "d");
    Prefs::HasKey("e");
    Prefs::DeleteKey("missing"); // nothing stored, nothing to write
    EXPECT_FALSE(Prefs::HasPending());
    Prefs::Commit();
    EXPECT_TRUE(batches.empty());
}

TEST_F(PrefsStoreTest, OneBackendCommitPerBatchAndNoneWhenIdle) {
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.0f);
    Prefs::SetString("c", "three");
    EXPECT_EQ(0, memory->commits) << "writes reach the backend only on Commit";
    EXPECT_TRUE(memory->stored.empty());
    // Reads see the queued value although the backend still holds nothing.
    EXPECT_EQ(1, Prefs::GetInt("a"));

    Prefs::Commit();
    ASSERT_EQ(1u, batches.size());
    EXPECT_EQ(3u, batches[0].changes.size());
    ExpectSameMap({{"a", 1}, {"b", 2.0f}, {"c", std::string("three")}}, memory->stored);
    EXPECT_FALSE(Prefs::HasPending());

    // With nothing pending, Commit does not call the backend, so the count stays at 1.
    Prefs::Commit();
    Prefs::Commit();
    EXPECT_EQ(1, memory->commits);

    Prefs::SetInt("a", 5);
    Prefs::Commit();
    EXPECT_EQ(2, memory->commits);
    EXPECT_EQ(5, std::get<int>(memory->stored.at("a")));
}

// A batch keeps one flag for "delete everything first" and then the changes made after it. Changes
// queued before a DeleteAll are therefore dropped.
TEST_F(PrefsStoreTest, BatchKeepsOrderAroundDeleteAll) {
    struct Case {
        const char* name;
        std::function<void()> frame;
        bool deleteAllFirst;
        PrefMap expected; // stored after the frame, starting from {"old": 1}
    };
    const Case cases[] = {
        {"set then delete", [] { Prefs::SetInt("a", 1); Prefs::DeleteKey("a"); }, false, {{"old", 1}}},
        {"delete then set", [] { Prefs::DeleteKey("old"); Prefs::SetInt("old", 2); }, false, {{"old", 2}}},
        {"last set wins", [] { Prefs::SetInt("a", 1); Prefs::SetString("a", "s"); }, false,
         {{"old", 1}, {"a", std::string("s")}}},
        {"delete-all then set", [] { Prefs::DeleteAll(); Prefs::SetInt("a", 3); }, true, {{"a", 3}}},
        {"set then delete-all", [] { Prefs::SetInt("a", 3); Prefs::DeleteAll(); }, true, {}},
        {"set, delete-all, set, delete", [] {
             // "a" goes with the DeleteAll, and "b" is set and deleted again, so "c" alone
             // remains.
             Prefs::SetInt("a", 1);
             Prefs::DeleteAll();
             Prefs::SetInt("b", 2);
             Prefs::SetInt("c", 3);
             Prefs::DeleteKey("b");
         }, true, {{"c", 3}}},
        {"two delete-alls", [] {
             // The second DeleteAll drops "a" as well, leaving the flag and "b".
             Prefs::DeleteAll();
             Prefs::SetInt("a", 1);
             Prefs::DeleteAll();
             Prefs::SetInt("b", 2);
         }, true, {{"b", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        Prefs::SetInt("old", 1);
        Prefs::Commit();
        // The setup made a batch of its own; clearing it makes batches[0] the one under test.
        batches.clear();

        c.frame();
        Prefs::Commit();
        // Each case gives exactly one batch, even "set then delete", whose key was never stored.
        ASSERT_EQ(1u, batches.size());
        EXPECT_EQ(c.deleteAllFirst, batches[0].deleteAllFirst);
        ExpectSameMap(c.expected, memory->stored);
        // Prefs' own view must agree with what the backend now holds.
        for (const char* key : {"old", "a", "b", "c"}) EXPECT_EQ(c.expected.contains(key), Prefs::HasKey(key)) << key;
    }
}

// The first commit throws and "a" stays queued and readable. The second commit then writes "a" and
// "b" together.
TEST(PrefsLifetimeTest, FailedCommitKeepsTheBatchForTheNextOne) {
    Prefs::Close();
    // Declared before the backend that points to it, and still alive when Close runs.
    std::vector<PrefBatch> batches;
    auto backend = std::make_unique<RecordingBackend>(&batches, 1);
    auto* memory = backend.get();
    Prefs::Open(std::move(backend));

    Prefs::SetInt("a", 1);
    EXPECT_THROW(Prefs::Commit(), PrefsError);
    EXPECT_TRUE(Prefs::HasPending());
    EXPECT_EQ(1, Prefs::GetInt("a"));

    Prefs::SetInt("b", 2);
    Prefs::Commit();
    ExpectSameMap({{"a", 1}, {"b", 2}}, memory->stored);
    EXPECT_FALSE(Prefs::HasPending());
    Prefs::Close();
}

TEST(PrefsLifetimeTest, OpenLoadsCloseCommitsAndEmpties) {
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    // Not open yet: works in memory.
    ASSERT_NE(nullptr, dynamic_cast<MemoryPrefsBackend*>(Prefs::Backend()));
    // Goes to the memory store that serves while nothing is open. Opening a backend replaces that
    // store and does not carry "early" over.
    Prefs::SetInt("early", 1);
    EXPECT_EQ(1, Prefs::GetInt("early"));

    std::vector<PrefBatch> batches;
    auto backend = std::make_unique<RecordingBackend>(&batches);
    // Filled directly, not through Commit, so the log stays empty and the single batch found later
    // must come from Close.
    backend->stored = {{"saved", 4}, {"name", std::string("x")}};
    Prefs::Open(std::move(backend));
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_FALSE(Prefs::HasKey("early")) << "the opened backend's contents replace the memory store";
    EXPECT_EQ(4, Prefs::GetInt("saved"));
    EXPECT_EQ("x", Prefs::GetString("name"));
    EXPECT_FALSE(Prefs::HasPending());

    Prefs::SetInt("late", 2);
    // Close commits "late" and then destroys the backend, so the checks below read the test's own
    // `batches`.
    Prefs::Close();
    ASSERT_EQ(1u, batches.size()) << "Close commits what is pending";
    ASSERT_EQ(1u, batches[0].changes.size());
    EXPECT_EQ("late", batches[0].changes[0].key);
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_FALSE(Prefs::HasKey("saved"));
    EXPECT_FALSE(Prefs::HasPending());
    EXPECT_THROW(Prefs::Open(nullptr), std::invalid_argument);
}

// A fresh folder under the test temp path for each test.
class SqliteSaveTest : public SaveTestFolder {
protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        // Two folder levels that do not exist yet, so the backend has to create them. `dir` comes
        // from the base SetUp, which must run first.
        path = dir / "saves" / "player" / "prefs.db";
    }

public:
    // A save holding the given values, closed so that all of it sits in the main file.
    void WriteSave(const PrefMap& values) {
        // Writes through the backend alone, leaving the static Prefs untouched. Its destructor
        // closes the file at the end of this function.
        SqlitePrefsBackend backend(path);
        PrefBatch batch;
        for (const auto& [key, value] : values) batch.changes.push_back({key, value});
        backend.Commit(batch);
    }

    // Runs SQL on the file directly, bypassing the backend.
    void RawSql(const std::string& sql) {
        // Some cases start here with no save at all, so the folder may not exist; sqlite3_open
        // then creates the file.
        fs::create_directories(path.parent_path());
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(SQLITE_OK, rc) << (error ? error : "");
        // The message is allocated by SQLite and has to be released by it; freeing null does
        // nothing.
        sqlite3_free(error);
        sqlite3_close(db);
    }

protected:
    fs::path path;
};

// Returns an empty string when the file cannot be opened. Binary mode keeps every byte.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// What a damaged path holds, to show it was left untouched.
std::string Snapshot(const fs::path& p) {
    // The error_code overloads report failure without throwing.
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(p)) names.push_back(e.path().filename().string() + "=" + ReadFile(e.path()));
        // Directory order is unspecified; sorting makes two snapshots of the same folder equal.
        std::sort(names.begin(), names.end());
        std::string all = "dir:";
        for (const auto& n : names) all += n + ";";
        return all;
    }
    // Read an unreadable file too, leaving its permissions as they were.
    const fs::perms before = fs::status(p, ec).permissions();
    fs::permissions(p, fs::perms::owner_read, fs::perm_options::add, ec);
    std::string bytes = ReadFile(p);
    fs::permissions(p, before, fs::perm_options::replace, ec);
    // The prefixes keep a file and a folder from ever giving the same snapshot.
    return "file:" + bytes;
}

// Changes the byte at offset of a file in place.
void PatchByte(const fs::path& p, std::size_t offset, unsigned char value) {
    std::string bytes = ReadFile(p);
    // Indexing past the end would be undefined. A failure here returns from this helper alone; the
    // caller continues.
    ASSERT_LT(offset, bytes.size());
    bytes[offset] = static_cast<char>(value);
    WriteFile(p, bytes);
}

unsigned char ByteAt(const fs::path& p, std::size_t offset) {
    return static_cast<unsigned char>(ReadFile(p).at(offset));
}

// A save of many values spread over many pages, all of it in the main file.
void WriteBigSave(SqliteSaveTest& t) {
    // 3000 values of 40 bytes are 120,000 bytes before keys are counted, about 30 pages of 4096
    // bytes, so the cases that damage inner pages have pages to hit.
    PrefMap values;
    for (int i = 0; i < 3000; ++i) values["key" + std::to_string(i)] = std::string(40, 'v');
    t.WriteSave(values);
}

TEST_F(SqliteSaveTest, ValuesAndOddKeysRoundTripExactly) {
    // The explicit length 3 keeps the NUL and the "b"; without it the string would end after "a".
    const std::string nulKey("a\0b", 3);
    // Picked for what a text or float conversion would spoil: keys with quotes, NULs and 5000
    // characters, floats such as -0 and a NaN with set low bits, and strings that are not valid
    // UTF-8. "before\0after" needs its length of 12 (6 + 1 + 5) to survive construction.
    const PrefMap values = {
        {"", 1},
        {"/", 2},
        {"'", std::string("single")},
        {"\"", std::string("double")},
        {"key with spaces", INT_MIN},
        {"ключ", INT_MAX},
        {"\xF0\x9F\x97\x9D", -1},
        {nulKey, std::string("nul key")},
        {std::string(5000, 'k'), 0},
        {"f.tenth", 0.1f},
        {"f.third", 1.0f / 3.0f},
        {"f.negzero", -0.0f},
        {"f.denorm", std::numeric_limits<float>::denorm_min()},
        {"f.max", std::numeric_limits<float>::max()},
        {"f.lowest", std::numeric_limits<float>::lowest()},
        {"f.inf", std::numeric_limits<float>::infinity()},
        {"f.neginf", -std::numeric_limits<float>::infinity()},
        {"f.nan", std::bit_cast<float>(std::uint32_t{0x7fc12345})},
        {"s.empty", std::string()},
        {"s.unicode", std::string("héllo wörld — 世界 🎉")},
        {"s.nul", std::string("before\0after", 12)},
        {"s.bytes", std::string("\xff\xfe\x80 not utf-8")},
        {"s.sql", std::string("'); DROP TABLE prefs; --")},
        {"s.long", std::string(100000, 'x')},
    };
    Prefs::Open(std::make_unique<SqlitePrefsBackend>(path));
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) Prefs::SetInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
        if (const std::string* s = std::get_if<std::string>(&value)) Prefs::SetString(key, *s);
    }
    Prefs::Close();
    // A new backend reads the file, so the result cannot come from anything Prefs kept in memory.
    ExpectSameMap(values, SqlitePrefsBackend(path).LoadAll());

    // Changes of type and deletes across sessions.
    Prefs::Open(std::make_unique<SqlitePrefsBackend>(path));
    EXPECT_EQ(INT_MAX, Prefs::GetInt("ключ"));
    Prefs::SetString("ключ", "now a string");
    Prefs::SetFloat("", 1.5f);
    Prefs::DeleteKey("/");
    Prefs::DeleteKey(nulKey);
    Prefs::Close();
    // Starts from the first session's values, so keys left alone in the second session are checked
    // again too.
    PrefMap expected = values;
    expected["ключ"] = std::string("now a string");
    expected[""] = 1.5f;
    expected.erase("/");
    expected.erase(nulKey);
    ExpectSameMap(expected, SqlitePrefsBackend(path).LoadAll());
}

// "kept" goes from 2 to 20 because its set comes after the DeleteAll. "old" and "before" fall to
// the DeleteAll, and "gone" is deleted again within the same batch.
TEST_F(SqliteSaveTest, DeleteAllBatchAppliesLaterChangesAfterIt) {
    WriteSave({{"old", 1}, {"kept", 2}});
    Prefs::Open(std::make_unique<SqlitePrefsBackend>(path));
    Prefs::SetInt("before", 3);
    Prefs::DeleteAll();
    Prefs::SetInt("kept", 20);
    Prefs::SetInt("gone", 4);
    Prefs::DeleteKey("gone");
    Prefs::Commit();
    Prefs::Close();
    ExpectSameMap({{"kept", 20}}, SqlitePrefsBackend(path).LoadAll());
}

TEST_F(SqliteSaveTest, ThousandWritesInOneCommit) {
    SqlitePrefsBackend backend(path);
    PrefBatch batch;
    PrefMap expected;
    for (int i = 0; i < 1000; ++i) {
        batch.changes.push_back({"item" + std::to_string(i), i});
        expected["item" + std::to_string(i)] = i;
    }
    backend.Commit(batch);
    ExpectSameMap(expected, backend.LoadAll());
    // An empty batch must leave the 1000 rows as they are, which a second connection confirms
    // while the first is still open.
    backend.Commit(PrefBatch{}); // nothing to write
    ExpectSameMap(expected, SqlitePrefsBackend(path).LoadAll());
}

// SIGKILL cannot be caught, so no destructor and no Close run in the child. What was not committed
// existed in its memory alone and is lost.
TEST_F(SqliteSaveTest, CommittedFrameSurvivesSigkillAndTheRestIsLost) {
    int ready[2];
    ASSERT_EQ(0, ::pipe(ready));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit or the signal. Returning from here would run the rest of
    // the test program a second time.
    if (child == 0) {
        ::close(ready[0]);
        try {
            // Opened after the fork, since an SQLite connection must not be carried from a parent
            // process into its child.
            Prefs::Open(std::make_unique<SqlitePrefsBackend>(path));
            Prefs::SetInt("int", 42);
            Prefs::SetFloat("float", 0.1f);
            Prefs::SetString("string", "kept");
            Prefs::SetInt("overwritten", 1);
            Prefs::SetInt("deleted", 7);
            Prefs::Commit(); // the frame has ended

            Prefs::SetInt("overwritten", 2);
            Prefs::DeleteKey("deleted");
            Prefs::SetString("string", "changed");
            for (int i = 0; i < 500; ++i) Prefs::SetInt("uncommitted" + std::to_string(i), i);
        } catch (...) {
            ::_exit(3);
        }
        // Tells the parent that the commit and the later, uncommitted changes are all done, so the
        // kill comes at a known point.
        if (::write(ready[1], "r", 1) != 1) ::_exit(4);
        // pause returns after a handled signal, hence the loop.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char signal = 0;
    // The parent has closed its own write end, so if the child dies early this read returns 0
    // instead of waiting forever.
    const bool childReady = ::read(ready[0], &signal, 1) == 1;
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaping the child ensures that it is gone, and its file locks with it, before the save is
    // opened again.
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(childReady) << "child failed with status " << status;
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(SIGKILL, WTERMSIG(status));

    // "overwritten" is 1 rather than 2 and "deleted" still exists, because both later changes were
    // made after the commit.
    ExpectSameMap({{"int", 42}, {"float", 0.1f}, {"string", std::string("kept")}, {"overwritten", 1}, {"deleted", 7}},
                  SqlitePrefsBackend(path).LoadAll());
}

TEST_F(SqliteSaveTest, OtherFailuresThrowWithoutMovingAnything) {
    // The save's folder cannot be created because a file is in the way.
    WriteFile(path.parent_path(), "a file, not a folder");
    // PrefsDamagedError is a kind of PrefsError, so it has to be caught first to tell the two
    // apart.
    try {
        SqlitePrefsBackend backend(path);
        FAIL() << "expected PrefsError";
    } catch (const PrefsDamagedError&) {
        FAIL() << "a blocked folder is not a damaged save";
    } catch (const PrefsError& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find(path.string())) << e.what();
    }
    // The marker value proves that OpenOrRecover clears the name even when it ends by throwing.
    std::string moved = "unset";
    EXPECT_THROW(SqlitePrefsBackend::OpenOrRecover(path, &moved), PrefsError);
    EXPECT_EQ("a file, not a folder", ReadFile(path.parent_path()));
    EXPECT_TRUE(moved.empty());
}

// Starting from "unset" shows that `moved` is emptied on success, so callers can test it for empty
// to learn that nothing was moved.
TEST_F(SqliteSaveTest, HealthySaveIsNotMovedAside) {
    WriteSave({{"a", 1}});
    std::string moved = "unset";
    auto backend = SqlitePrefsBackend::OpenOrRecover(path, &moved);
    EXPECT_TRUE(moved.empty());
    ExpectSameMap({{"a", 1}}, backend->LoadAll());
    EXPECT_TRUE(Log::Captured().empty());
}

struct DamageCase {
    const char* name;
    // Creates the save in its damaged form at the given path. The fixture is passed in for
    // WriteSave and RawSql.
    std::function<void(SqliteSaveTest&, const fs::path&)> damage;
    bool needsNonRoot = false;
    const char* says = nullptr; // the first problem, as the message names it
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedSaveTest : public SqliteSaveTest, public ::testing::WithParamInterface<DamageCase> {};

// Planted as a stored value in the "unreadable entry" case. Neither the error message nor the log
// may repeat it.
const char kSecret[] = "secret-player-id-8842";

// Every case here must be reported as damaged, whether the file is no database at all, a broken
// one, or a sound one that does not have the layout of this game's save.
const DamageCase kDamageCases[] = {
    {"garbage", [](SqliteSaveTest&, const fs::path& p) {
         std::string bytes;
         // A formula rather than random data, so each run sees the same bytes: 13, then (7919 +
         // 13) & 0xff = 252, and so on.
         for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
         WriteFile(p, bytes);
     }},
    {"text", [](SqliteSaveTest&, const fs::path& p) { WriteFile(p, "not a save\n"); }},
    {"truncated", [](SqliteSaveTest& t, const fs::path& p) {
         PrefMap values;
         for (int i = 0; i < 3000; ++i) values["key" + std::to_string(i)] = std::string(40, 'v');
         t.WriteSave(values);
         // The header survives but half of the pages it counts are gone.
         fs::resize_file(p, fs::file_size(p) / 2);
     }},
    {"truncated header", [](SqliteSaveTest& t, const fs::path& p) {
         t.WriteSave({{"a", 1}});
         // Shorter than SQLite's 100-byte database header.
         fs::resize_file(p, 60);
     }},
    {"foreign database", [](SqliteSaveTest& t, const fs::path&) {
         t.RawSql("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);");
     }},
    {"empty database of another program", [](SqliteSaveTest& t, const fs::path&) {
         // No table remains, yet this must not be taken for a new, empty save. Its version 7 is
         // above the known layout 1 but comes without the application_id, and the file counts as
         // damaged, not as made by a newer game.
         t.RawSql("PRAGMA user_version=7; CREATE TABLE t(x); DROP TABLE t;");
     }},
    {"wrong columns", [](SqliteSaveTest& t, const fs::path&) {
         // Version and application_id are set as in the key-column case below, so the absent
         // `type` column is what gives it away.
         t.RawSql("CREATE TABLE prefs(key TEXT PRIMARY KEY, value); PRAGMA user_version=1;"
                  "PRAGMA application_id=1213158214;");
     }},
    {"unreadable entry", [](SqliteSaveTest& t, const fs::path&) {
         t.WriteSave({{"fine", 1}});
         // The type column says int while the value is text. One such row makes the whole save
         // damaged, even with a good row beside it.
         t.RawSql(std::string("INSERT INTO prefs VALUES('bad', 'int', '") + kSecret + "');");
     }},
    {"header magic byte", [](SqliteSaveTest& t, const fs::path& p) {
         t.WriteSave({{"a", 1}});
         // Lies within the text that starts every SQLite file. XOR with 0xff is certain to change
         // the byte.
         PatchByte(p, 3, ByteAt(p, 3) ^ 0xff);
     }},
    {"unsupported schema format byte", [](SqliteSaveTest& t, const fs::path& p) {
         t.WriteSave({{"a", 1}});
         PatchByte(p, 47, 5); // "unsupported file format"
     }},
    {"newer write version byte", [](SqliteSaveTest& t, const fs::path& p) {
         t.WriteSave({{"a", 1}});
         PatchByte(p, 19, 3); // readable, never writable
     }},
    {"page size byte", [](SqliteSaveTest& t, const fs::path& p) {
         t.WriteSave({{"a", 1}});
         // Bytes 16 and 17 hold the page size, high byte first. 0x03 over a low byte of 0 gives
         // 768, which is not a power of two.
         PatchByte(p, 16, 0x03);
     }},
    {"reserved bytes per page", [](SqliteSaveTest& t, const fs::path& p) {
         WriteBigSave(t);
         // Claims 255 reserved bytes at the end of every page, which does not match pages that
         // were filled without them.
         PatchByte(p, 20, 255);
     }},
    {"free list pointer", [](SqliteSaveTest& t, const fs::path& p) {
         WriteBigSave(t);
         // Makes the free list start at page 1, the page that holds the header and can never be
         // free.
         PatchByte(p, 35, 1);
     }},
    {"corrupt table page", [](SqliteSaveTest& t, const fs::path& p) {
         WriteBigSave(t);
         std::string bytes = ReadFile(p);
         // Overwrites the fifth and sixth 4096-byte blocks. The header stays intact, so the damage
         // shows when the pages themselves are checked.
         for (std::size_t i = 4096 * 4; i < 4096 * 6; ++i) bytes[i] = static_cast<char>((i * 31 + 7) & 0xff);
         WriteFile(p, bytes);
     }},
    {"zeroed", [](SqliteSaveTest& t, const fs::path& p) {
         t.WriteSave({{"a", 1}});
         WriteFile(p, std::string(fs::file_size(p), '\0'));
     }},
    {"key column of another type", [](SqliteSaveTest& t, const fs::path&) {
         // The column names are right and just the declared type of `key` differs.
         t.RawSql("CREATE TABLE prefs(key INTEGER PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);"
                  "PRAGMA user_version=1; PRAGMA application_id=1213158214;");
     }},
    {"layout version past any real one", [](SqliteSaveTest& t, const fs::path&) {
         t.WriteSave({{"a", 1}});
         // 16777217 is 0x01000001, which is layout 1 with its top byte raised by one. It counts as
         // damage, whereas version 100 among the refused saves counts as a newer game.
         t.RawSql("PRAGMA user_version=16777217;");
     }},
    {"key out of order, which only the full check finds", [](SqliteSaveTest& t, const fs::path& p) {
         PrefMap values;
         // Three digits throughout, so the keys sort as text in the same order as their numbers.
         for (int i = 100; i < 600; ++i) values["key" + std::to_string(i)] = i;
         t.WriteSave(values);
         std::string bytes = ReadFile(p);
         const std::size_t at = bytes.find("key350");
         ASSERT_NE(std::string::npos, at);
         // Same length, so nothing in the page moves. key950 now sits between key349 and key351,
         // and the order of the keys is all that is wrong.
         bytes.replace(at, 6, "key950");
         WriteFile(p, bytes);
     }, false, "is damaged (row not in PRIMARY KEY order for prefs)"},
    {"trigger of its own", [](SqliteSaveTest& t, const fs::path&) {
         t.WriteSave({{"Diamond", 5}});
         // The rows are sound, but this would empty the table at the next insert: the game would
         // write a value and lose everything.
         t.RawSql("CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
     }, false, "is damaged (not a save file of this game: it holds the trigger \"wipe\")"},
    {"view of its own", [](SqliteSaveTest& t, const fs::path&) {
         t.WriteSave({{"Diamond", 5}});
         t.RawSql("CREATE VIEW everything AS SELECT * FROM prefs;");
     }, false, "it holds the view \"everything\")"},
    {"index of its own", [](SqliteSaveTest& t, const fs::path&) {
         t.WriteSave({{"Diamond", 5}});
         t.RawSql("CREATE INDEX by_value ON prefs(value);");
     }, false, "it holds the index \"by_value\")"},
    {"directory", [](SqliteSaveTest&, const fs::path& p) {
         fs::create_directories(p);
         // The path itself is a folder here. The file inside lets the snapshot show that the
         // contents moved along with it.
         WriteFile(p / "inside.txt", "kept");
     }},
};

TEST_P(DamagedSaveTest, ConstructorRefusesAndLeavesTheFile) {
    if (GetParam().needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root can read any file";
    GetParam().damage(*this, path);
    // Taken after the damage is done and before anything opens the file.
    const std::string before = Snapshot(path);
    try {
        SqlitePrefsBackend backend(path);
        FAIL() << "expected PrefsDamagedError";
    } catch (const PrefsDamagedError& e) {
        const std::string message = e.what();
        EXPECT_NE(std::string::npos, message.find(path.string())) << message;
        EXPECT_EQ(std::string::npos, message.find(kSecret)) << message;
        // `says` is null for cases whose exact wording is not checked.
        if (GetParam().says) {
            EXPECT_NE(std::string::npos, message.find(GetParam().says)) << message;
        }
    }
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
    EXPECT_TRUE(before == Snapshot(path)) << "the damaged file must stay as it was";
}

TEST_P(DamagedSaveTest, RecoveryMovesItAsideLogsAndStartsEmpty) {
    if (GetParam().needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root can read any file";
    GetParam().damage(*this, path);
    const std::string before = Snapshot(path);

    std::string moved;
    auto backend = SqlitePrefsBackend::OpenOrRecover(path, &moved);
    ASSERT_NE(nullptr, backend);
    // The path goes into the pattern with its special characters escaped, so the dot in "prefs.db"
    // matches a dot alone. After it come eight digits, six digits and an optional number, as in
    // prefs.db.damaged-12345678-123456-2.
    const std::regex name(std::regex_replace(path.string(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                          R"(\.damaged-\d{8}-\d{6}(-\d+)?)");
    EXPECT_TRUE(std::regex_match(moved, name)) << moved;
    EXPECT_TRUE(before == Snapshot(moved)) << "moved aside unchanged";

    EXPECT_TRUE(backend->LoadAll().empty());
    // The new save has to be writable as well as empty.
    backend->Commit(PrefBatch{false, {{"fresh", 1}}});
    // Closed before the file is opened again below.
    backend.reset();
    ExpectSameMap({{"fresh", 1}}, SqlitePrefsBackend(path).LoadAll());

    // One error line; whatever else the check found is logged as warnings.
    const auto lines = Log::Captured();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(LogLevel::Error, lines[0].level);
    EXPECT_EQ(std::string::npos, lines[0].text.find('\n')) << lines[0].text;
    EXPECT_NE(std::string::npos, lines[0].text.find("\"" + path.string() + "\"")) << lines[0].text;
    EXPECT_NE(std::string::npos, lines[0].text.find("\"" + moved + "\"")) << lines[0].text;
    for (const auto& line : lines) {
        EXPECT_EQ(std::string::npos, line.text.find(kSecret)) << line.text;
        // Compares addresses to skip the first line, so the loop has to run by reference.
        if (&line != &lines[0]) {
            EXPECT_EQ(LogLevel::Warning, line.level) << line.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSaveTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names allow letters, digits and underscores, so "truncated
                             // header" becomes "truncated_header". Names must still differ after
                             // this.
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// Saves that hold the player's progress but that this game must not write: refused, never
// moved aside, never changed.
struct RefusedCase {
    const char* name;
    std::function<void(SqliteSaveTest&, const fs::path&)> make;
    // The message text that follows the quoted path. It may stop partway, since the comparison
    // ends where this text ends.
    const char* why;
    bool unprivileged = false; // opened by a user who may not write the file
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

const RefusedCase kRefusedCases[] = {
    {"read-only file", [](SqliteSaveTest& t, const fs::path& p) {
         t.WriteSave({{"Diamond", 5}});
         fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     }, "cannot be written (Permission denied)", true},
    {"unreadable file", [](SqliteSaveTest& t, const fs::path& p) {
         t.WriteSave({{"Diamond", 5}});
         // Gives the same message as the read-only file, so the reason reported is that the save
         // cannot be written, even though it cannot be read either.
         fs::permissions(p, fs::perms::none);
     }, "cannot be written (Permission denied)", true},
    {"newer layout with an extra column", [](SqliteSaveTest& t, const fs::path&) {
         t.WriteSave({{"Diamond", 5}});
         // The extra column would count as wrong columns under layout 1, so the version has to be
         // judged before the columns are.
         t.RawSql("ALTER TABLE prefs ADD COLUMN changed INTEGER; PRAGMA user_version=2;");
     }, "was made by a newer version of the game (save layout 2; this one knows layout 1)"},
    {"newer layout, same table", [](SqliteSaveTest& t, const fs::path&) {
         t.WriteSave({{"Diamond", 5}});
         // The table is exactly the one this game knows; the version number alone is enough to
         // refuse it.
         t.RawSql("PRAGMA user_version=100;");
     }, "was made by a newer version of the game (save layout 100;"},
};

// Opens the save (recovering a damaged one) as the game does, as an unprivileged user when asked
// (a child process that gives up root); says "opened", "damaged: <message>" or "refused: <message>".
std::string OpenAsTheGame(const fs::path& dir, const fs::path& path, bool unprivileged) {
    // Turns each outcome into text, because a child process can hand back bytes but not an
    // exception. The damaged error is caught before its base class.
    auto open = [&] {
        try {
            std::string moved;
            SqlitePrefsBackend::OpenOrRecover(path, &moved);
            return moved.empty() ? std::string("opened") : "damaged: moved to " + moved;
        } catch (const PrefsDamagedError& e) {
            return std::string("damaged: ") + e.what();
        } catch (const PrefsError& e) {
            return std::string("refused: ") + e.what();
        }
    };
    // Permissions do not stop root, so a child is needed just when the test runs as root.
    // Otherwise the call is made in this process.
    if (!unprivileged || ::geteuid() != 0) return open();
    constexpr uid_t kNobody = 65534;
    // The child's user must own the folder and files, so that a refusal comes from the file's mode
    // and not from its owner. lchown changes a link itself rather than its target.
    for (const auto& e : fs::recursive_directory_iterator(dir)) EXPECT_EQ(0, ::lchown(e.path().c_str(), kNobody, kNobody));
    // The iterator above does not visit `dir` itself.
    EXPECT_EQ(0, ::chown(dir.c_str(), kNobody, kNobody));
    int result[2];
    if (::pipe(result) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(result[0]);
        // The group has to change first: once the user is no longer root, the process may not
        // change its group.
        std::string said = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 ? open() : "could not give up root";
        if (::write(result[1], said.data(), said.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(result[1]);
    std::string said;
    char buffer[512];
    // Reads until the child exits. That ends the stream because the parent has closed its own copy
    // of the write end.
    for (ssize_t n; (n = ::read(result[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
    ::close(result[0]);
    ::waitpid(child, nullptr, 0);
    return said;
}

class RefusedSaveTest : public SqliteSaveTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSaveTest, TheGameRefusesItSayingWhyAndLeavesItAsItIs) {
    GetParam().make(*this, path);
    // Covers every file in the save's folder, so a leftover log file or a copy moved aside would
    // show up as well as a changed save.
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(path.parent_path())) before[e.path().string()] = Snapshot(e.path());

    const std::string said = OpenAsTheGame(dir, path, GetParam().unprivileged);
    // Cuts the message after `why` and compares its start exactly. If `why` does not occur, the
    // whole message is compared, so the failure shows all of it.
    EXPECT_EQ("refused: save file \"" + path.string() + "\" " + GetParam().why,
              said.substr(0, said.find(GetParam().why) == std::string::npos ? said.size()
                                                                           : said.find(GetParam().why) + std::strlen(GetParam().why)));
    EXPECT_NE(std::string::npos, said.find("it was left as it is")) << said;
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(path.parent_path())) after[e.path().string()] = Snapshot(e.path());
    EXPECT_TRUE(before == after) << "nothing moved, written or added";
    // The check above says only that something differs; this names the files.
    for (const auto& [name, bytes] : after)
        if (!before.contains(name) || before.at(name) != bytes) ADD_FAILURE() << "changed or added: " << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedSaveTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(SqliteSaveTest, RecoveryTakesCompanionFilesAndNeverReusesAName) {
    WriteFile(path, "garbage one");
    // A log beside the main file may hold part of the same save, so it must move with it and must
    // not stay to be read into the new save.
    WriteFile(path.string() + "-wal", "wal one");
    WriteFile(path.string() + "-shm", "shm one");
    std::string first;
    auto recovered = SqlitePrefsBackend::OpenOrRecover(path, &first);
    EXPECT_TRUE(recovered->LoadAll().empty());
    recovered->Commit(PrefBatch{false, {{"a", 1}}});
    // Closed before its file is replaced below.
    recovered.reset();
    EXPECT_EQ("garbage one", ReadFile(first));
    EXPECT_EQ("wal one", ReadFile(first + "-wal"));
    // The -shm file is only SQLite's index of the WAL, rebuilt on every open; it just has to go along.
    EXPECT_TRUE(fs::exists(first + "-shm"));
    EXPECT_FALSE(fs::exists(path.string() + "-shm") && ReadFile(path.string() + "-shm") == "shm one");

    // Damaged again within the same second: a second name, the first one untouched.
    WriteFile(path, "garbage two");
    // Removes what the new save may have left, so the second damage is the main file alone.
    fs::remove(path.string() + "-wal");
    fs::remove(path.string() + "-shm");
    std::string second;
    auto backend = SqlitePrefsBackend::OpenOrRecover(path, &second);
    // The names carry the time to the second, so two recoveries within one second need the extra
    // number to stay apart.
    EXPECT_NE(first, second);
    EXPECT_EQ("garbage one", ReadFile(first));
    EXPECT_EQ("garbage two", ReadFile(second));
    EXPECT_TRUE(backend->LoadAll().empty());
}

TEST_F(SqliteSaveTest, RecoveryFailsWhenTheFileCannotBeMoved) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can write into any folder";
    WriteFile(path, "garbage");
    // Without write permission on the folder no file in it can be renamed, though the save can
    // still be found and read.
    fs::permissions(path.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    std::string moved;
    EXPECT_THROW(SqlitePrefsBackend::OpenOrRecover(path, &moved), PrefsError);
    // Restored at once, before the check, so that the folder can be written to and removed again.
    fs::permissions(path.parent_path(), fs::perms::owner_all);
    EXPECT_EQ("garbage", ReadFile(path));
}

TEST_F(SqliteSaveTest, DamagedMessageIsOneLineWithTheFirstProblemAndTheRestGoToTheLog) {
    WriteBigSave(*this);
    PatchByte(path, 52, 1); // the check reports dozens of problems

    std::vector<std::string> details;
    std::string message;
    try {
        SqlitePrefsBackend backend(path);
        FAIL() << "expected PrefsDamagedError";
    } catch (const PrefsDamagedError& e) {
        message = e.what();
        details = e.details;
    }
    EXPECT_EQ(std::string::npos, message.find('\n')) << message;
    // The bound is relative to the path, whose length depends on the machine. It keeps a long
    // report out of the message.
    EXPECT_LT(message.size(), path.string().size() + 300) << message;
    EXPECT_NE(std::string::npos, message.find(path.string())) << message;
    // SQLite's check heads its report with a line between asterisks, which must not be shown as
    // the first problem.
    EXPECT_EQ(std::string::npos, message.find("***")) << message;
    ASSERT_GT(details.size(), 5u);
    EXPECT_EQ(std::string::npos, message.find(details[0])) << "only the first problem is in the message";

    std::string moved;
    // The file is still in place after the refusal above, so the same damage is now found again
    // and recovered from.
    SqlitePrefsBackend::OpenOrRecover(path, &moved);
    const auto lines = Log::Captured();
    // One error plus one warning for each further problem. The exact count also shows that the
    // constructor's own refusal logged nothing.
    ASSERT_EQ(1 + details.size(), lines.size());
    EXPECT_EQ(LogLevel::Error, lines[0].level);
    for (std::size_t i = 0; i < details.size(); ++i) {
        EXPECT_EQ(LogLevel::Warning, lines[i + 1].level);
        EXPECT_NE(std::string::npos, lines[i + 1].text.find(details[i])) << lines[i + 1].text;
        EXPECT_NE(std::string::npos, lines[i + 1].text.find(moved)) << lines[i + 1].text;
    }
}

// Every single changed byte of the header either leaves a save that reads back exactly, or
// one that is moved aside and replaced by a working new save. Opening fails only where the
// change reads as a newer game's layout (user_version, bytes 60 to 63), leaving the file.
TEST_F(SqliteSaveTest, AnyChangedHeaderByteGivesTheSaveBackOrANewOne) {
    // Hundreds of opens, each with its flushes: in memory when the machine has a RAM folder.
    if (fs::is_directory("/dev/shm")) {
        dir = fs::path("/dev/shm") / dir.filename();
        // The save now lies directly in `dir`, so removing its parent folder below clears
        // everything from the previous round.
        path = dir / "prefs.db";
    }
    const PrefMap values = {{"count", 7}, {"name", std::string("player")}, {"ratio", 0.5f}};
    WriteSave(values);
    const std::string original = ReadFile(path);
    int movedAside = 0;
    int refused = 0;
    // 100 header bytes with two changes each make 200 files.
    for (std::size_t offset = 0; offset < 100; ++offset) {
        for (unsigned char change : {0xff, 0x01}) {
            SCOPED_TRACE("byte " + std::to_string(offset) + " changed by " + std::to_string(change));
            fs::remove_all(path.parent_path());
            std::string bytes = original;
            // Either flips all eight bits or adds one, with 255 wrapping to 0 in the cast.
            bytes[offset] = static_cast<char>(change == 0xff ? bytes[offset] ^ 0xff : bytes[offset] + 1);
            WriteFile(path, bytes);

            std::string moved;
            std::unique_ptr<SqlitePrefsBackend> backend;
            try {
                backend = SqlitePrefsBackend::OpenOrRecover(path, &moved);
            } catch (const std::exception& e) {
                const bool newer = std::string(e.what()).find("made by a newer version") != std::string::npos;
                if (!newer || offset < 60 || offset > 63) ADD_FAILURE() << e.what();
                EXPECT_EQ(bytes, ReadFile(path)) << "a refused save stays as it was";
                ++refused;
                // There is no backend to check after a refusal.
                continue;
            }
            if (moved.empty()) {
                // The changed byte did no harm, so every value must be intact; a save that opens
                // with altered values fails here.
                ExpectSameMap(values, backend->LoadAll());
            } else {
                ++movedAside;
                EXPECT_EQ(bytes, ReadFile(moved));
                EXPECT_TRUE(backend->LoadAll().empty());
            }
            // Whether kept or new, the save must also accept a write that a second opening can
            // read.
            backend->Commit(PrefBatch{false, {{"later", 1}}});
            backend.reset();
            EXPECT_EQ(1, std::get<int>(SqlitePrefsBackend(path).LoadAll().at("later")));
        }
    }
    // Guards against a loop that changes nothing of importance and so passes trivially.
    EXPECT_GT(movedAside, 0);
    // Layout 1 is stored as bytes 0, 0, 0, 1. Adding one to the last gives 2, the single refusal.
    // Flipping it gives 254, and adding one to the others gives 257, 65537 or 16777217; none of
    // these may pass for a newer game.
    EXPECT_EQ(1, refused) << "only layout 2 (the last byte raised by one) reads as a newer game's";
}

// Copies only the main file, without the log, and reads it: what a checkpoint has put there.
PrefMap MainFileOnly(const fs::path& save) {
    const fs::path copy = save.parent_path() / "main-file-only.db";
    // A log left beside an earlier copy would be read as part of this one.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy.string() + suffix);
    WriteFile(copy, ReadFile(save));
    // The interval of 0 keeps background checkpoints out of this short read.
    PrefMap values = SqlitePrefsBackend(copy, std::chrono::milliseconds(0)).LoadAll();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy.string() + suffix);
    return values;
}

TEST_F(SqliteSaveTest, FrameCommitsStayInTheLogUntilACheckpoint) {
    // WriteSave closes its backend, so "base" is in the main file before the frames begin.
    WriteSave({{"base", 1}});
    Prefs::Open(std::make_unique<SqlitePrefsBackend>(path, std::chrono::milliseconds(0)));
    // More commits than SQLite's automatic checkpoint would let pass.
    for (int frame = 1; frame <= 1200; ++frame) {
        Prefs::SetInt("frame", frame);
        Prefs::Commit();
    }
    EXPECT_FALSE(MainFileOnly(path).contains("frame")) << "no checkpoint on the frame path";
    // A second connection reads the log as well and sees the last frame, so the commits are stored
    // even though the main file is behind.
    ExpectSameMap({{"base", 1}, {"frame", 1200}}, SqlitePrefsBackend(path, std::chrono::milliseconds(0)).LoadAll());

    EXPECT_TRUE(Prefs::Checkpoint());
    ExpectSameMap({{"base", 1}, {"frame", 1200}}, MainFileOnly(path));

    // Left uncommitted and not checkpointed, so Close has to do both for the value to reach the
    // main file.
    Prefs::SetInt("frame", 0);
    Prefs::Close();
    ExpectSameMap({{"base", 1}, {"frame", 0}}, MainFileOnly(path));
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SqliteSaveTest, BackgroundCheckpointReachesTheMainFileWithoutAnyCall) {
    WriteSave({{"base", 1}});
    Prefs::Open(std::make_unique<SqlitePrefsBackend>(path, std::chrono::milliseconds(5)));
    Prefs::SetInt("frame", 1);
    Prefs::Commit();
    // Waits for the background thread; the deadline only stops a broken one from hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls a copy of the main file, because reading the save itself would show the value from the
    // log straight away.
    while (!MainFileOnly(path).contains("frame") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ExpectSameMap({{"base", 1}, {"frame", 1}}, MainFileOnly(path));
    // Frames go on committing while it runs.
    for (int frame = 2; frame <= 300; ++frame) {
        Prefs::SetInt("frame", frame);
        Prefs::Commit();
    }
    Prefs::Close();
    ExpectSameMap({{"base", 1}, {"frame", 300}}, SqlitePrefsBackend(path).LoadAll());
    // Checkpoints that run alongside 300 commits must not log so much as a warning.
    EXPECT_TRUE(Log::Captured().empty());
}

// Counts the checkpoints it is asked for; fails them on request.
class CheckpointCountingBackend : public MemoryPrefsBackend {
public:
    // The counter belongs to the test, since the backend is destroyed by Close and the count is
    // read after that.
    explicit CheckpointCountingBackend(int* checkpoints, bool fail = false) : checkpoints_(checkpoints), fail_(fail) {}
    void Checkpoint() override {
        // Counted before the throw, so failed checkpoints are included.
        ++*checkpoints_;
        if (fail_) throw PrefsError("save file \"x\" failed while checkpointing: disk I/O error");
    }

private:
    int* checkpoints_;
    bool fail_;
};

TEST(PrefsCheckpointTest, SceneLoadAndCloseCheckpointAndAFailureIsOnlyLogged) {
    Prefs::Close();
    // This test has no fixture to capture the log, so it sets capturing up itself and undoes it at
    // the end.
    Log::StartCapture();
    Log::ClearCaptured();
    Log::SetSink(nullptr);
    int checkpoints = 0;
    Prefs::Open(std::make_unique<CheckpointCountingBackend>(&checkpoints));
    {
        Engine e;
        // Returning true tells the engine that the scene was built.
        e.SetSceneResolver([](int, Engine& en) {
            en.CreateObject("map");
            return true;
        });
        e.LoadScene(1);
        e.Step(1.0 / 60);
        EXPECT_EQ(1, checkpoints) << "a scene load checkpoints";
        e.Step(1.0 / 60);
        EXPECT_EQ(1, checkpoints) << "frames alone do not";
    }
    Prefs::Close();
    // No preference was changed at any point, so a checkpoint does not depend on there being
    // something to commit.
    EXPECT_EQ(2, checkpoints) << "closing checkpoints";
    EXPECT_TRUE(Log::Captured().empty());

    Prefs::Open(std::make_unique<CheckpointCountingBackend>(&checkpoints, true));
    // A failure comes back as false instead of an exception, so saving trouble does not stop the
    // game.
    EXPECT_FALSE(Prefs::Checkpoint());
    Prefs::Close();
    // Two from the first backend and two from this one, by the call and by Close. Both of the
    // latter failed, yet the log below holds a single line.
    EXPECT_EQ(4, checkpoints);
    const auto lines = Log::Captured();
    ASSERT_EQ(1u, lines.size()) << "a failure said once, not at every checkpoint";
    EXPECT_EQ(LogLevel::Error, lines[0].level);
    EXPECT_NE(std::string::npos, lines[0].text.find("disk I/O error")) << lines[0].text;
    Log::StopCapture();
    Log::UseStderr();
}

// Signed overflow is undefined in C++, so the sum has to be held at the limit without first being
// computed as an int. INT_MAX + INT_MIN is -1 and needs no limit.
TEST(PrefsCountersTest, SaturatingAddHoldsAtTheLimits) {
    struct Case {
        int a, b, sum;
    };
    const Case cases[] = {
        {1, 2, 3},           {-5, 3, -2},          {INT_MAX, 1, INT_MAX},       {INT_MAX - 1, 1, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, -1, INT_MIN}, {INT_MIN, INT_MIN, INT_MIN}, {INT_MAX, INT_MIN, -1},
        {INT_MIN, 1, INT_MIN + 1}, {0, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(c.sum, SaturatingAdd(c.a, c.b)) << c.a << " + " << c.b;
}

// INT_MAX - 1 plus 5 stops at INT_MAX. A float under the key reads as 0, so adding 1 stores the
// int 1 in its place.
TEST_F(PrefsStoreTest, IncrementIntStoresTheSaturatedSum) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        int by;
        int expected;
    };
    const Case cases[] = {
        {"missing", [] {}, 1, 1},
        {"stored", [] { Prefs::SetInt("k", 41); }, 1, 42},
        {"at the top", [] { Prefs::SetInt("k", INT_MAX); }, 1, INT_MAX},
        {"just below the top", [] { Prefs::SetInt("k", INT_MAX - 1); }, 5, INT_MAX},
        {"down at the bottom", [] { Prefs::SetInt("k", INT_MIN); }, -1, INT_MIN},
        {"stored as a float", [] { Prefs::SetFloat("k", 1e30f); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        c.setup();
        // Commits the starting value, so the later Commit has the sum alone to write.
        Prefs::Commit();
        EXPECT_EQ(c.expected, Prefs::IncrementInt("k", c.by));
        EXPECT_EQ(c.expected, Prefs::GetInt("k"));
        Prefs::Commit();
        // std::get<int> throws if the stored value is still a float, so this checks the type too.
        EXPECT_EQ(c.expected, std::get<int>(memory->stored.at("k"))) << "the sum is written";
    }
}

TEST_F(SqliteSaveTest, NonFiniteStoredFloatReadsAsTheDefaultWithOneWarning) {
    // Written through the backend, so the file really holds these bits. The default is put in when
    // Prefs reads them.
    WriteSave({{"nan", std::numeric_limits<float>::quiet_NaN()},
               {"inf", std::numeric_limits<float>::infinity()},
               {"neginf", -std::numeric_limits<float>::infinity()},
               {"fine", 2.5f}});
    Prefs::Open(std::make_unique<SqlitePrefsBackend>(path));
    // Three rounds over three bad keys make nine such reads but may log three warnings.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(4.0f, Prefs::GetFloat("nan", 4.0f));
        EXPECT_EQ(0.0f, Prefs::GetFloat("inf"));
        EXPECT_EQ(-1.0f, Prefs::GetFloat("neginf", -1.0f));
        EXPECT_EQ(2.5f, Prefs::GetFloat("fine"));
    }
    // A count kept as a float never turns into a garbage int.
    EXPECT_EQ(0, static_cast<int>(Prefs::GetFloat("nan")));
    const auto lines = Log::Captured();
    ASSERT_EQ(3u, lines.size()) << "one warning per key, not per read";
    // The quotes are part of the search; without them "inf" would also be found in the line about
    // "neginf".
    for (const char* key : {"\"nan\"", "\"inf\"", "\"neginf\""}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.level == LogLevel::Warning && l.text.find(key) != std::string::npos;
        })) << key;
    }
    EXPECT_TRUE(Prefs::HasKey("nan"));
    EXPECT_FALSE(Prefs::HasPending()) << "reading does not rewrite the value";
}

} // namespace
} // namespace engine
