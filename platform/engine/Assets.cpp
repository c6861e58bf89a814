/*
 * Parses JSON data files and keeps the typed assets built from them, found by type and name.
 * ParseJson tries a quick reader and falls back to the library's parser, which also describes
 * faults. Loading goes through LoadPending: it parses the files of a batch and creates empty
 * assets, checks the fields, writes them, runs the types' own checks and only then moves the
 * entries into the store. Creating the assets first lets them refer to each other in whatever
 * order they are listed. The newest store is the current one until it is destroyed.
 */
#include "platform/engine/Assets.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
AssetStore* g_current = nullptr;

// Builds the document through the library's own builder, counting the nesting on the way
// and turning every fault into a JsonFault instead of an exception.
class DepthCheckedBuilder {
public:
    using Builder = nlohmann::detail::json_sax_dom_parser<Json>;
    // The false turns off exceptions in the library's builder; faults are reported through fault_
    // and a false return instead.
    DepthCheckedBuilder(Json& out, JsonFault& fault, int maxDepth) : builder_(out, false), fault_(fault), max_(maxDepth) {}

    bool null() { return builder_.null(); }
    bool boolean(bool v) { return builder_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return builder_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return builder_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return builder_.number_float(v, s); }
    bool string(Json::string_t& v) { return builder_.string(v); }
    bool binary(Json::binary_t& v) { return builder_.binary(v); }
    // The depth is tested before the builder sees the container, and a false return stops the
    // parser. The matching end call lowers the depth again, so siblings do not add up.
    bool start_object(std::size_t n) { return Deeper() && builder_.start_object(n); }
    bool key(Json::string_t& v) { return builder_.key(v); }
    bool end_object() {
        --depth_;
        return builder_.end_object();
    }
    bool start_array(std::size_t n) { return Deeper() && builder_.start_array(n); }
    bool end_array() {
        --depth_;
        return builder_.end_array();
    }
    // Where the parser stopped, counted from 1; 0 when it did not fail.
    std::size_t errorByte() const { return byte_; }

    bool parse_error(std::size_t byte, const std::string& token, const nlohmann::detail::exception& e) {
        // 406: a number beyond double range (the position is its end); the rest are syntax
        // errors. The library's text quotes the input, so only the position is kept.
        bool range = e.id == 406;
        fault_.reason = range ? "a number beyond the range of a double" : "syntax error";
        // Moves a range error from the end of the number to its start: a 5 character token ending
        // at byte 12 starts at 12 - 5 + 1 = 8. The size test keeps the unsigned subtraction from
        // wrapping.
        byte_ = range && byte >= token.size() ? byte - token.size() + 1 : byte;
        return false;
    }

private:
    bool Deeper() {
        // The limit itself is allowed: with a maximum of 2, two nested arrays pass and a third is
        // refused.
        if (++depth_ <= max_) return true;
        fault_.reason = "objects and arrays nested deeper than " + std::to_string(max_) + " levels";
        return false;
    }
    Builder builder_;
    JsonFault& fault_;
    int max_;
    int depth_ = 0;
    std::size_t byte_ = 0;
};

// A quick reader for the common case: ASCII text with the short escapes, within the nesting
// limit. It accepts only what the library accepts and builds the same values; on anything
// else (an error, non-ASCII bytes, escaped code points, deep nesting) it gives up and the library's
// parser reads the text again and words the fault.
class QuickReader {
public:
    // Takes the lower of the two limits because this reader recurses once per nested value.
    QuickReader(std::string_view text, int maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(std::min(maxDepth, kRecursionLimit)) {}

    // Only white space may follow the value. On false, out can be half built, and the caller has
    // to reset it.
    bool Document(Json& out) {
        if (!PointIsDot()) return false;
        Space();
        if (!Value(out, 0)) return false;
        Space();
        return p_ == end_;
    }

private:
    static constexpr int kRecursionLimit = 1000; // deeper goes to the library, which does not recurse

    // Bytes a string takes as they are: ASCII but the quote, the backslash and control characters.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
        return plain;
    }();

    static bool PointIsDot() {
        // The library's numbers follow the locale's decimal point, strtod too: only "." is ours.
        const char* point = std::localeconv()->decimal_point;
        return point && point[0] == '.' && point[1] == '\0';
    }
    void Space() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    // Does not look at what follows the word: in "truex" the literal matches, and the stray x then
    // fails in List or Document.
    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }
    // depth counts the containers already open. out may be set before the token proves valid,
    // which does no harm because a false return discards the whole document.
    bool Value(Json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{': return Object(out, depth + 1);
        case '[': return Array(out, depth + 1);
        case '"': {
            std::string s;
            if (!String(s)) return false;
            out = std::move(s);
            return true;
        }
        case 't': out = true; return Literal("true");
        case 'f': out = false; return Literal("false");
        case 'n': out = nullptr; return Literal("null");
        default: return Number(out);
        }
    }
    bool Object(Json& out, int depth) {
        out = Json(Json::value_t::object);
        auto& members = out.get_ref<Json::object_t&>();
        return List('}', depth, [&] {
            if (p_ == end_ || *p_ != '"') return false;
            std::string key;
            if (!String(key)) return false;
            Space();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            Space();
            // A repeated key keeps its last value, as the library's builder does.
            return Value(members[std::move(key)], depth);
        });
    }
    bool Array(Json& out, int depth) {
        out = Json(Json::value_t::array);
        auto& elements = out.get_ref<Json::array_t&>();
        return List(']', depth, [&] {
            // The element is added as null and filled in place. The reference stays valid because
            // nothing more is appended to this array until Value returns.
            elements.emplace_back();
            return Value(elements.back(), depth);
        });
    }
    // Elements separated by commas up to `close`, from the opening bracket.
    template <class Element>
    bool List(char close, int depth, Element element) {
        // Gives up without wording a fault; the library's pass then either accepts the text or
        // reports the depth.
        if (depth > maxDepth_) return false;
        ++p_;
        Space();
        // An empty container is handled apart from the loop, so a closing bracket right after a
        // comma is refused: in "[1,]" the element reader meets the bracket and fails.
        if (p_ != end_ && *p_ == close) {
            ++p_;
            return true;
        }
        for (;;) {
            if (!element()) return false;
            Space();
            if (p_ == end_) return false;
            if (*p_ == close) {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            Space();
        }
    }
    // Expects to stand on the opening quote, which the callers have tested. Plain characters are
    // appended a run at a time, and the loop goes round once per escape.
    bool String(std::string& out) {
        ++p_; // the opening quote
        for (;;) {
            const char* run = p_;
            while (p_ != end_ && kPlain[static_cast<unsigned char>(*p_)]) ++p_;
            out.append(run, p_);
            if (p_ == end_) return false;
            char c = *p_++;
            if (c == '"') return true;
            if (c != '\\' || p_ == end_) return false; // control characters and non-ASCII bytes
            switch (*p_++) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            default: return false; // escaped code points and bad escapes
            }
        }
    }
    static bool Digit(char c) { return c >= '0' && c <= '9'; }
    bool Number(Json& out) {
        const char* start = p_;
        bool negative = p_ != end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !Digit(*p_)) return false;
        // A leading zero ends the whole part, as JSON demands: "012" is read as 0, and the 1 left
        // over is then refused by the caller.
        if (*p_ == '0')
            ++p_;
        else
            while (p_ != end_ && Digit(*p_)) ++p_;
        bool integer = true;
        if (p_ != end_ && *p_ == '.') {
            integer = false;
            ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integer = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        // The conversions the library makes, on a terminated copy of the token.
        char token[64];
        std::size_t n = static_cast<std::size_t>(p_ - start);
        // The buffer holds 63 characters and the terminator; longer numbers are left to the
        // library.
        if (n >= sizeof token) return false;
        std::memcpy(token, start, n);
        token[n] = '\0';
        char* stop = nullptr;
        if (integer) {
            // The conversion sets errno on overflow but does not clear it on success, so an old
            // value would look like a failure.
            errno = 0;
            if (negative) {
                long long v = std::strtoll(token, &stop, 10);
                if (errno == 0) {
                    out = static_cast<Json::number_integer_t>(v);
                    return true;
                }
            } else {
                // Numbers without a minus sign are stored as unsigned, those with one as signed.
                // One too large for its type falls through to the double below:
                // 18446744073709551616 is one past the unsigned 64-bit maximum and becomes a
                // double.
                unsigned long long v = std::strtoull(token, &stop, 10);
                if (errno == 0) {
                    out = static_cast<Json::number_unsigned_t>(v);
                    return true;
                }
            }
        }
        double d = std::strtod(token, &stop);
        if (!std::isfinite(d)) return false; // the library's range error
        out = d;
        return true;
    }

    const char* p_;
    const char* end_;
    int maxDepth_;
};

} // namespace

// On failure out is null and fault holds the reason. Both are reset first, so nothing of an
// earlier parse is left in them.
bool ParseJson(std::string_view text, Json& out, JsonFault& fault, int maxDepth) {
    out = Json();
    fault = {};
    if (QuickReader(text, maxDepth).Document(out)) return true;
    // Drops whatever the quick reader built before it gave up.
    out = Json();
    DepthCheckedBuilder builder(out, fault, maxDepth);
    bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
    if (ok && fault.reason.empty()) return true;
    if (fault.reason.empty()) fault.reason = "malformed JSON";
    if (builder.errorByte() > 0) {
        int line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < builder.errorByte() && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        fault.reason += " at line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    out = Json();
    return false;
}

std::string ReadDataFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneFileError(file.string(), "", "", "cannot read the file");
    // Straight into the string (a string stream's copies cost as much as lexing the text).
    std::string text;
    // The size only reserves memory. If it cannot be had, the error code takes the failure and the
    // loop below still reads the file to its end.
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (!ec) text.reserve(static_cast<std::size_t>(size));
    // A short last block makes read fail, so the loop also tests gcount; without that the tail of
    // the file would be lost.
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, static_cast<std::size_t>(in.gcount()));
    return text;
}

Json ParseDataText(std::string_view text, const std::string& fileName) {
    Json doc;
    JsonFault fault;
    if (!ParseJson(text, doc, fault)) throw SceneFileError(fileName, "", "", "malformed JSON: " + fault.reason);
    return doc;
}

// Call it only inside a catch block: a bare throw with no exception in flight ends the program. A
// SceneFileError passes unchanged, keeping its asset and field, while other standard exceptions
// are wrapped with the file name.
void RethrowNamingFile(const std::string& fileName) {
    try {
        throw;
    } catch (const SceneFileError&) {
        throw;
    } catch (const std::exception& e) {
        throw SceneFileError(fileName, "", "", std::string("cannot be loaded: ") + e.what());
    }
}

Json ParseDataFile(const fs::path& file) { return ParseDataText(ReadDataFile(file), file.string()); }

// One asset with its origin. The pointer is untyped, so `type` is what says how it may be cast.
// fields holds the parsed JSON only until the load ends; assets added by AddRaw have neither
// fields nor a file.
struct AssetStore::Entry {
    std::type_index type = typeid(void);
    const AssetType* assetType = nullptr;
    std::string name;
    std::string folder;
    std::shared_ptr<void> asset;
    fs::path file;
    Json fields;
};

// One folder's entries during a load. They are dropped with this object if the load throws.
struct AssetStore::Pending {
    fs::path dir;
    std::vector<std::unique_ptr<Entry>> entries;
};

// Stores nest: each remembers the one it replaced and puts it back when destroyed, so destroy them
// in the reverse order of their creation.
AssetStore::AssetStore() : previous_(g_current) { g_current = this; }

// The delegated constructor has finished before loading starts, so the destructor still runs when
// LoadFolders throws, and the earlier store becomes current again.
AssetStore::AssetStore(const fs::path& dataDir) : AssetStore() { LoadFolders(dataDir); }

AssetStore::~AssetStore() {
    if (g_current == this) g_current = previous_;
}

AssetStore* AssetStore::Current() { return g_current; }

// Takes only direct subfolders that hold an index.json. A data directory that cannot be opened
// gives an empty list, not an exception.
static std::vector<fs::path> IndexedFolders(const fs::path& dataDir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dataDir, ec))
        if (e.is_directory() && fs::exists(e.path() / "index.json")) out.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes the load order, and with it the first
    // error reported, repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Puts all folders in one batch, so assets may refer across folders in either direction and a
// fault in one folder keeps out the others too.
void AssetStore::LoadFolders(const fs::path& dataDir) {
    std::vector<Pending> folders;
    for (const auto& dir : IndexedFolders(dataDir)) {
        Pending p;
        p.dir = dir;
        folders.push_back(std::move(p));
    }
    LoadPending(folders);
}

// Names in this folder may refer to each other and to assets already in the store, but not to a
// folder loaded later.
void AssetStore::LoadFolder(const fs::path& folder) {
    std::vector<Pending> folders(1);
    folders[0].dir = folder;
    LoadPending(folders);
}

namespace {

// Reads the fields of one asset. Assets may name other assets, never scene objects.
class AssetReader final : public FieldReader {
public:
    using Lookup = std::function<void*(std::type_index, const std::string&)>;
    AssetReader(std::string file, std::string asset, bool applying, Lookup lookup)
        : file_(std::move(file)), asset_(std::move(asset)), applying_(applying), lookup_(std::move(lookup)) {}

    bool applying() const override { return applying_; }
    // Joins the path with dots except before an index: the parts "a", "[2]" and "b" give a[2].b.
    void Raise(const std::string& reason) override {
        std::string field;
        for (const auto& p : path_) field += (field.empty() || p[0] == '[' ? "" : ".") + p;
        throw SceneFileError(file_, asset_, field, reason);
    }
    Object* ReadObject(const Json&) override { Fail("a data asset cannot refer to scene objects"); }
    Component* ReadComponent(const Json&, Component* (*)(Component*), std::type_index) override {
        Fail("a data asset cannot refer to scene objects");
    }
    void ReadBinding(const Json&, EventBinding*) override { Fail("a data asset cannot hold event bindings"); }
    // A null is a valid empty reference. An unknown name fails in both passes, but the checking
    // pass returns null for a found one, since it has nothing to write to.
    void* ReadAsset(const Json& v, std::type_index type) override {
        if (v.is_null()) return nullptr;
        if (!v.is_string()) Fail("expected an asset name");
        void* p = lookup_(type, v.get<std::string>());
        if (!p)
            Fail("no " + TypeRegistry::Instance().NameOf(type) + " asset named " + QuoteForMessage(v.get<std::string>()));
        return applying_ ? p : nullptr;
    }
    // Each Enter needs its Leave, or later errors would name the wrong field.
    void Enter(std::string_view part) override { path_.emplace_back(part); }
    void Leave() override { path_.pop_back(); }

private:
    std::string file_, asset_;
    bool applying_;
    Lookup lookup_;
    std::vector<std::string> path_;
};

} // namespace

void AssetStore::LoadPending(std::vector<Pending>& folders) {
    const auto& registry = TypeRegistry::Instance();
    // Keyed by type and name together, so assets of different types may share a name.
    std::map<std::pair<std::type_index, std::string>, Entry*> pending;
    for (auto& folder : folders) {
        fs::path indexFile = folder.dir / "index.json";
        std::string indexName = indexFile.string();
        Json index = ParseDataFile(indexFile);
        if (!index.is_object()) throw SceneFileError(indexName, "", "", "expected an object with \"type\" and \"order\"");
        // Unknown keys are refused, so a misspelt one is reported by its own name and not just as
        // a missing key.
        for (auto it = index.begin(); it != index.end(); ++it)
            if (it.key() != "type" && it.key() != "order")
                throw SceneFileError(indexName, "", it.key(), "unknown key");
        if (!index.contains("type") || !index["type"].is_string())
            throw SceneFileError(indexName, "", "type", "expected the asset type name");
        const AssetType* type = registry.FindAsset(index["type"].get<std::string>());
        if (!type)
            throw SceneFileError(indexName, "", "type", "unknown asset type " + QuoteForMessage(index["type"].get<std::string>()));
        if (!index.contains("order") || !index["order"].is_array())
            throw SceneFileError(indexName, "", "order", "expected an array of asset names");
        std::string folderName = folder.dir.filename().string();
        for (std::size_t i = 0; i < index["order"].size(); ++i) {
            const Json& n = index["order"][i];
            std::string field = "order[" + std::to_string(i) + "]";
            if (!n.is_string() || n.get<std::string>().empty())
                throw SceneFileError(indexName, "", field, "expected an asset name");
            std::string name = n.get<std::string>();
            // The name becomes a file name in this folder, so separators and the dot names are
            // refused.
            if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." || name == "..")
                throw SceneFileError(indexName, "", field, "an asset name cannot be a path");
            auto key = std::make_pair(type->type, name);
            // Tests both this batch and the assets already stored, because batch entries reach the
            // store only at the end.
            if (pending.count(key) || FindRaw(type->type, name))
                throw SceneFileError(indexName, "", field, "duplicate " + type->name + " asset " + QuoteForMessage(name));
            auto e = std::make_unique<Entry>();
            e->type = type->type;
            e->assetType = type;
            e->name = name;
            e->folder = folderName;
            e->file = folder.dir / (name + ".json");
            e->fields = ParseDataFile(e->file);
            // The asset is created empty here so that its address exists before the fields of
            // other assets are read. Its own fields are only parsed at this point.
            e->asset = type->make();
            pending[key] = e.get();
            folder.entries.push_back(std::move(e));
        }
    }
    // Looks in the batch first, then in the store. The address may belong to an asset whose fields
    // are not written yet, so reading a reference must not depend on its contents.
    auto lookup = [&](std::type_index type, const std::string& name) -> void* {
        auto it = pending.find({type, name});
        if (it != pending.end()) return it->second->asset.get();
        return FindRaw(type, name);
    };
    // Check everything first, then write: a bad file adds nothing.
    for (bool applying : {false, true})
        for (auto& folder : folders)
            for (auto& e : folder.entries) {
                AssetReader r(e->file.string(), "asset " + e->name, applying, lookup);
                try {
                    // The first pass has no target and only validates; the second repeats the
                    // reading with the real asset. Both cover the whole batch, so no asset is
                    // written before the fields of all have been checked.
                    e->assetType->description.ReadFields(applying ? e->asset.get() : nullptr, e->fields, r);
                } catch (...) {
                    RethrowNamingFile(e->file.string());
                }
            }
    // The types' own load checks (an animator controller naming a state it lacks, say).
    for (auto& folder : folders)
        for (auto& e : folder.entries) {
            // Runs after all writing because it looks at the filled asset. A problem still leaves
            // the store as it was, since entries_ has not been touched.
            std::string problem = e->assetType->description.RunChecks(e->asset.get());
            if (!problem.empty()) throw SceneFileError(e->file.string(), "asset " + e->name, "", problem);
        }
    for (auto& folder : folders)
        for (auto& e : folder.entries) {
            // Frees the JSON, which has done its work. Moving the entry does not move the asset,
            // so references between assets stay valid.
            e->fields = Json();
            entries_.push_back(std::move(e));
        }
}

// Adds an asset built in code and shares its ownership. A name already used for that type throws
// before anything is added.
void AssetStore::AddRaw(std::type_index type, std::string name, std::string folder, std::shared_ptr<void> asset) {
    if (FindRaw(type, name)) throw std::logic_error("duplicate asset \"" + name + "\"");
    auto e = std::make_unique<Entry>();
    e->type = type;
    e->assetType = TypeRegistry::Instance().FindAsset(type);
    e->name = std::move(name);
    e->folder = std::move(folder);
    e->asset = std::move(asset);
    entries_.push_back(std::move(e));
}

// A linear search that needs the exact type: asking for a base type does not find an asset stored
// under a derived one. Gives null when there is none.
void* AssetStore::FindRaw(std::type_index type, std::string_view name) const {
    for (const auto& e : entries_)
        if (e->type == type && e->name == name) return e->asset.get();
    return nullptr;
}

// Results come in the order the assets were added, which for loaded folders is that of "order" in
// the index. The store keeps ownership of what the pointers refer to.
std::vector<void*> AssetStore::FolderRaw(std::string_view folder, std::type_index type) const {
    std::vector<void*> out;
    for (const auto& e : entries_)
        if (e->folder == folder && e->type == type) out.push_back(e->asset.get());
    return out;
}

// Unlike FolderRaw this does not filter by type, so a name can appear twice if the folder holds it
// under two types.
std::vector<std::string> AssetStore::FolderNames(std::string_view folder) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e->folder == folder) out.push_back(e->name);
    return out;
}

// Compares addresses, not contents, and gives an empty string for an asset that this store does
// not hold.
std::string AssetStore::NameOf(const void* asset) const {
    for (const auto& e : entries_)
        if (e->asset.get() == asset) return e->name;
    return {};
}

// Also empty for an asset added by AddRaw, which records no file.
std::string AssetStore::FileOf(const void* asset) const {
    for (const auto& e : entries_)
        if (e->asset.get() == asset) return e->file.string();
    return {};
}

std::size_t AssetStore::size() const { return entries_.size(); }

} // namespace engine
