// The game's statics: every one of them is reset by its folder's list (Statics.cpp), and the
// reset puts each back where a new process finds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameStatics.h"
#include "core/Helpers/Compass.h"
#include "core/Helpers/Cross.h"
#include "core/Managers/AudioManager.h"
#include "core/Managers/DiamondManager.h"
#include "core/Managers/EventManager.h"
#include "core/Managers/GameManager.h"
#include "core/Managers/HouseUI.h"
#include "core/Managers/Initialize.h"
#include "core/Managers/InteractiveManager.h"
#include "core/Managers/LevelDataManager.h"
#include "core/Managers/LevelDatasBase.h"
#include "core/Managers/MagnifierTutorial.h"
#include "core/Managers/MainMenuManager.h"
#include "core/Managers/SFXManager.h"
#include "core/Managers/SceneController.h"
#include "core/Managers/ShopManager.h"
#include "core/UI/CanvasManager.h"
#include "core/UI/InteractiveTutorial.h"
#include "core/UI/PanZoom.h"
#include "core/UI/Scaler.h"
#include "core/UI/SnapToScroll.h"
#include "core/UI/TapAndCollectItems.h"
#include "core/UI/TargetMove.h"
#include "core/UI/WorldToUI.h"
#include "missions/CasesMenu.h"
#include "missions/MoveStoryItems.h"
#include "missions/PairMode/PairCount.h"
#include "missions/PairMode/PairManager.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "missions/StoryCanvasManager.h"
#include "missions/StoryManager.h"
#include "missions/StoryMenuButtonSmall.h"
#include "rewards/AdsManager.h"
#include "rewards/AnalyticsManager.h"
#include "rewards/ChestRewardManager.h"
#include "rewards/RemoteDatas.h"
#include "rewards/RewardManager.h"
#include "rewards/SingleRewarded.h"
#include "scenery/FindCase/FindCaseManager.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// The game's folders (and the game's assembly above them, where there is one).
const std::vector<std::string> kFolders = {"core", "missions", "rewards", "scenery", "game"};

// ---------------- finding the statics in the sources ----------------

struct FoundStatic {
    // One of kFolders; it selects the Statics.cpp that has to reset this static.
    std::string folder;
    std::string file; // from the source root
    std::string name; // "Class::member", or the variable's own name outside a class
    // False for function-local and namespace-scope variables, which the coverage test reports
    // unless kUnlisted excuses them.
    bool member = false;
    // Only public members need a row in Rows(), since a test cannot reach the others.
    bool isPublic = false;
    std::string Where() const { return file + ": " + name; }
};

// The text without comments, string and character literals, and preprocessor lines.
std::string CodeOnly(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // One state per kind of text. Literals shrink to an empty pair of quotes, so a brace,
    // semicolon or the word static inside one cannot mislead the scope scan that reads the result.
    enum { Code, Line, Block, String, Char } state = Code;
    // lineStart holds while only blanks have been seen on the line, because a '#' opens a
    // directive only there.
    bool lineStart = true, directive = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The '\0' stands in for the character after the last one, so nothing is read past the
        // end.
        char c = text[i], next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
        case Code:
            if (directive) {
                // Text inside a directive is swallowed, and only the newline that ends it is kept.
                // Otherwise the braces of a macro body would open scopes that do not exist.
                if (c == '\n' && (out.empty() || text[i - 1] != '\\')) directive = false, out += '\n';
                break;
            }
            if (lineStart && c == '#') {
                directive = true;
                break;
            }
            if (c == '/' && next == '/') state = Line, ++i;
            else if (c == '/' && next == '*') state = Block, ++i;
            else if (c == '"') state = String, out += "\"\"";
            else if (c == '\'') state = Char, out += "''";
            else out += c;
            break;
        case Line:
            // The newline stays, so words on both sides of a line comment do not run together.
            if (c == '\n') state = Code, out += '\n';
            break;
        case Block:
            if (c == '*' && next == '/') state = Code, ++i, out += ' ';
            break;
        case String:
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') state = Code;
            break;
        case Char:
            if (c == '\\') ++i;
            else if (c == '\'') state = Code;
            break;
        }
        // Runs after the switch in each state, so the newline that ends a comment or directive
        // also lets the next line begin with '#'.
        if (c == '\n') lineStart = true;
        else if (c != ' ' && c != '\t') lineStart = false;
    }
    return out;
}

// The text on one line, its runs of white space made one space, attributes taken out.
std::string Trim(const std::string& text) {
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An attribute in front would hide the leading "static" from the patterns used later.
        // After the jump, i is on the second ']' and the loop's own step passes it. An attribute
        // that never closes drops the rest of the text.
        if (text.compare(i, 2, "[[") == 0) {
            auto end = text.find("]]", i);
            if (end == std::string::npos) break;
            i = end + 1;
        } else if (std::isspace(static_cast<unsigned char>(text[i]))) {
            // The two conditions drop leading white space and keep one space per run, which the
            // patterns that expect "static " rely on.
            if (!s.empty() && s.back() != ' ') s += ' ';
        } else {
            s += text[i];
        }
    }
    // Runs are already collapsed, so at most one space can be left at the end.
    if (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The text with what stands between angle brackets taken out (template arguments).
std::string WithoutTemplateArguments(const std::string& s) {
    std::string out;
    // Counts nested brackets: std::map<const A*, std::vector<const B*>> cache becomes "std::map
    // cache". Without that, the const inside the arguments would make a changeable map look
    // constant. A '>' outside any bracket is kept.
    int depth = 0;
    for (char c : s) {
        if (c == '<') ++depth;
        else if (c == '>' && depth > 0) --depth;
        else if (depth == 0) out += c;
    }
    return out;
}

// The variable a declaration names, or nothing when it declares no variable that can change.
std::string DeclaredVariable(const std::string& declaration) {
    std::string d = WithoutTemplateArguments(declaration);
    // Cutting at '=' before looking for a parenthesis keeps a variable whose start value is a call
    // from passing for a function.
    d = d.substr(0, d.find('='));
    if (d.find('(') != std::string::npos) return {}; // a function
    // One of these words anywhere in the remaining text is enough, so const char* kName is passed
    // over as well.
    static const std::regex notAVariable(R"(\b(const|constexpr|using|typedef|friend|template|namespace|operator)\b)");
    if (std::regex_search(d, notAVariable)) return {};
    // Takes the last word, with array bounds allowed after it: "int table[4]" yields table.
    static const std::regex name(R"((\w+)\s*(\[[^\]]*\])?\s*$)");
    std::smatch m;
    if (!std::regex_search(d, m, name)) return {};
    // A type and a separator must stand before the name, so a lone word such as "break" declares
    // nothing.
    static const std::regex typeAndName(R"(\w[\w:*&\s]*[\s*&]\w+\s*(\[[^\]]*\])?\s*$)");
    return std::regex_search(d, typeAndName) ? m[1].str() : std::string();
}

// Every static data member, function-local static and namespace-scope variable of a file.
std::vector<FoundStatic> StaticsIn(const std::string& folder, const std::string& file, const std::string& text) {
    // One entry per open brace, innermost last. The scan collects characters into `statement` and
    // judges them at each '{', '}' or ';' by the scope on top of this stack.
    struct Scope {
        enum Kind { Namespace, Class, Block } kind;
        std::string name;
        // For a class, the access in force at the current point; it changes as labels go by.
        bool isPublic;
    };
    std::vector<Scope> scopes;
    std::vector<FoundStatic> found;
    std::string statement;
    // With no brace open the text is at file scope, which follows the same rules as a namespace.
    auto kind = [&] { return scopes.empty() ? Scope::Namespace : scopes.back().kind; };
    // What counts depends on the scope. In a class or a block only a declaration marked static
    // lives as long as the process, while at namespace scope every variable does, with or without
    // the word.
    auto note = [&](const std::string& raw) {
        std::string s = Trim(raw);
        if (s.empty()) return;
        // Tied to the start of the trimmed text; "static inline" and "inline static" both match.
        static const std::regex staticWord(R"(^(inline )?static )");
        bool isStatic = std::regex_search(s, staticWord);
        if (kind() == Scope::Class) {
            if (!isStatic) return;
            if (auto name = DeclaredVariable(s); !name.empty())
                found.push_back({folder, file, scopes.back().name + "::" + name, true, scopes.back().isPublic});
        } else if (kind() == Scope::Block) {
            if (!isStatic) return;
            if (auto name = DeclaredVariable(s); !name.empty()) found.push_back({folder, file, name, false, false});
        } else {
            // These declare no variable here. Without this check the forward declaration "class
            // Later;" would read as a variable Later of type class.
            static const std::regex notAVariable(R"(^(extern|class|struct|union|enum|static_assert)\b)");
            if (std::regex_search(s, notAVariable)) return;
            if (auto name = DeclaredVariable(s); !name.empty()) found.push_back({folder, file, name, false, false});
        }
    };
    static const std::regex access(R"((public|private|protected)\s*:)");
    // Applied to the text without template arguments, so "template <class T> class Base" gives
    // Base and not T. A parenthesis after the name rules the head out, which keeps functions that
    // return a struct from counting as classes.
    static const std::regex classHead(R"(\b(class|struct|union)\s+(\w+)[^(]*$)");
    static const std::regex namespaceWord(R"(\bnamespace\b)"), enumWord(R"(\benum\b)");
    for (char c : CodeOnly(text)) {
        if (c == '{') {
            std::string head = Trim(statement);
            std::string bare = WithoutTemplateArguments(head);
            std::smatch m;
            if (std::regex_search(head, namespaceWord)) {
                scopes.push_back({Scope::Namespace, {}, true});
            } else if (!std::regex_search(head, enumWord) && std::regex_search(bare, m, classHead)) {
                // Members of a struct or union start public, those of a class private.
                scopes.push_back({Scope::Class, m[2].str(), m[1].str() != "class"});
            } else {
                // Judged before the new scope is pushed, so it counts as part of the enclosing
                // one. For "cache{}" in a class the name is recorded here; the ';' after the
                // closing brace then finds an empty statement, so it is not recorded twice. A
                // function's head drops out because of its parenthesis.
                note(head); // a variable with a braced start value
                scopes.push_back({Scope::Block, {}, false});
            }
            statement.clear();
        } else if (c == '}') {
            // The check keeps a surplus '}' from popping an empty stack.
            if (!scopes.empty()) scopes.pop_back();
            statement.clear();
        } else if (c == ';') {
            note(statement);
            statement.clear();
        } else {
            statement += c;
            auto first = statement.find_first_not_of(" \t\r\n");
            // The colon has just been appended, so a non-blank character exists and `first` is
            // valid. The length limit leaves room for "protected:" and avoids running the pattern
            // on longer statements.
            if (c == ':' && kind() == Scope::Class && statement.size() - first < 16 &&
                std::regex_match(statement.substr(first), access)) {
                scopes.back().isPublic = statement.find("public") != std::string::npos;
                // The label must go, or the next declaration would begin with "public:" and no
                // longer match as static.
                statement.clear();
            }
        }
    }
    return found;
}

// HO_SOURCE_DIR is a macro that has to be defined for the compilation and name the source root.
fs::path SourceRoot() { return fs::path(HO_SOURCE_DIR); }

// A file that cannot be opened gives an empty string. A folder without a Statics.cpp therefore has
// all its statics reported as not reset, unless they are excused.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<FoundStatic> GameStatics() {
    std::vector<FoundStatic> all;
    for (const auto& folder : kFolders) {
        // A listed folder that does not exist is skipped; the count check in the first test
        // catches a wrong source root.
        if (!fs::is_directory(SourceRoot() / folder)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / folder)) {
            auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
        }
        // Directory iteration has no fixed order, so sorting keeps the reports the same from run
        // to run.
        std::sort(files.begin(), files.end());
        for (const auto& p : files) {
            // generic_string gives forward slashes on every platform.
            auto found = StaticsIn(folder, fs::relative(p, SourceRoot()).generic_string(), ReadFile(p));
            all.insert(all.end(), found.begin(), found.end());
        }
    }
    return all;
}

// Whether `text` names `name` as a whole (not as the end of a longer name).
bool Names(const std::string& text, const std::string& name) {
    // Goes on to later occurrences when one is only part of a longer name: looking for
    // Initialize::instance, it passes over Initialize::instanceCount. A ':' in front is accepted,
    // so game::Initialize::instance counts.
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        bool before = at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
        // The end of the text counts as a boundary, like a space.
        char after = at + name.size() < text.size() ? text[at + name.size()] : ' ';
        if (!before && !std::isalnum(static_cast<unsigned char>(after)) && after != '_') return true;
    }
    return false;
}

// Statics the folders' lists do not reset by name (by file name and static): reset through a
// function the list calls (`resetBy`), or not game state at all (`resetBy` empty, with the reason).
struct Unlisted {
    // The bare file name without its folder, as FindUnlisted compares it.
    const char* file;
    // Spelled as the scan reports it: Class::member for members, the plain name otherwise.
    const char* name;
    const char* resetBy;
    const char* why;
};
const std::vector<Unlisted> kUnlisted = {
    {"PushMessagingHandler.cpp", "s", "PushMessagingHandler::DropHandlers",
     "the push handlers' pair, behind a lock the worker thread takes too"},
    {"SingeltonBase.h", "SingeltonBase::instance", "",
     "one Ref per class T, private to the template; no game class derives from it"},
    {"GameTypes.cpp", "names", "", "the registration's own record: types are registered once a process"},
    {"GameTypes.cpp", "done", "", "the registration's own record: types are registered once a process"},
    {"OptionalReference.cpp", "entries", "", "a table built once from constants and the types' registration"},
    {"OptionalReference.cpp", "cache", "", "the scene's answers, kept only while a check runs (each check empties it)"},
    {"ContentCheckWiring.cpp", "cache", "",
     "answers about the registered types, the same in every run of the process"},
};

// Needs both file and name, because "cache" is excused in two different files. The result points
// into kUnlisted, or is null when the static has no excuse.
const Unlisted* FindUnlisted(const FoundStatic& s) {
    for (const auto& u : kUnlisted)
        if (fs::path(s.file).filename() == u.file && s.name == u.name) return &u;
    return nullptr;
}

// ---------------- the reset of each static ----------------

// One static: how a test moves it off its start value and how it reads at that value.
struct StaticRow {
    // Must equal the Class::member name found by the scan, since the coverage test compares the
    // two as text.
    std::string name;
    std::function<void(engine::Engine&)> change;
    // Reads the static itself at each call, so one row can be asked before the change, after it
    // and after the reset.
    std::function<bool()> atStart;
};

// GoogleTest finds this function by its name and prints the row's name in messages instead of its
// raw bytes.
void PrintTo(const StaticRow& row, std::ostream* os) { *os << row.name; }

// A component of type T on an inactive object: it exists and gets no callbacks.
template <class T>
T* Idle(engine::Engine& e) {
    auto* o = e.CreateObject("idle");
    // Comes before AddComponent, so the component is never added to an active object.
    o->SetActive(false);
    return o->AddComponent<T>();
}

// The lambdas hold a reference to the static, not a copy, and so see what the reset does to it. An
// empty Ref is the start value.
template <class T>
StaticRow RefRow(std::string name, engine::Ref<T>& ref) {
    return {std::move(name), [&ref](engine::Engine& e) { ref = Idle<T>(e); }, [&ref] { return !ref; }};
}

// A plain object is no component, so Idle cannot make it.
StaticRow ObjectRefRow(std::string name, engine::Ref<engine::Object>& ref) {
    return {std::move(name), [&ref](engine::Engine& e) { ref = e.CreateObject("held"); }, [&ref] { return !ref; }};
}

// `changed` must differ from `start`, or the test stops at its second assertion. Both are captured
// by copy, as the parameters end with this call. Where the arguments do not agree on one T, as
// with nullptr or a string literal, the caller names it.
template <class T>
StaticRow ValueRow(std::string name, T& value, T changed, T start) {
    return {std::move(name), [&value, changed](engine::Engine&) { value = changed; },
            [&value, start] { return value == start; }};
}

// An event is at its start value when nobody is subscribed, so a handler that does nothing is
// enough to move it.
template <class... Args>
StaticRow EventRow(std::string name, engine::Event<Args...>& event) {
    return {std::move(name), [&event](engine::Engine&) { event.Subscribe([](Args...) {}); },
            [&event] { return !event.HasHandlers(); }};
}

// Only its address is used, as a non-null value for the current level data.
game::LevelDatasBase someRecord;

// Building the list moves no static: the rows only hold references until `change` is called. The
// coverage test can therefore build it again just to read the names.
std::vector<StaticRow> Rows() {
    using namespace game;
    return {
        // core/
        RefRow("GameManager::Instance", GameManager::Instance),
        RefRow("MainMenuManager::Instance", MainMenuManager::Instance),
        RefRow("DiamondManager::Instance", DiamondManager::Instance),
        RefRow("AudioManager::Instance", AudioManager::Instance),
        RefRow("HouseUI::Instance", HouseUI::Instance),
        RefRow("ShopManager::Instance", ShopManager::Instance),
        RefRow("InteractiveManager::instance", InteractiveManager::instance),
        RefRow("Initialize::instance", Initialize::instance),
        RefRow("SFXManager::instance", SFXManager::instance),
        RefRow("Compass::Instance", Compass::Instance),
        RefRow("Cross::Instance", Cross::Instance),
        RefRow("PanZoom::Instance", PanZoom::Instance),
        RefRow("Scaler::Instance", Scaler::Instance),
        RefRow("TargetMove::Instance", TargetMove::Instance),
        RefRow("InteractiveTutorial::Instance", InteractiveTutorial::Instance),
        RefRow("CanvasManager::Instance", CanvasManager::Instance),
        RefRow("LevelDataManager::panzoom", LevelDataManager::panzoom),
        ValueRow("Initialize::sessionCount", Initialize::sessionCount, 7, 0),
        ValueRow("SceneController::extremeModeActive", SceneController::extremeModeActive, true, false),
        ValueRow("SceneController::hardModeActive", SceneController::hardModeActive, true, false),
        ValueRow<LevelDatasBase*>("LevelDataManager::currentLevelData", LevelDataManager::currentLevelData,
                                  &someRecord, nullptr),
        EventRow("EventManager::SpecialSkillsSetup", EventManager::SpecialSkillsSetup),
        EventRow("EventManager::UpdateSpecialSkillTexts", EventManager::UpdateSpecialSkillTexts),
        EventRow("EventManager::UpdateCompassItem", EventManager::UpdateCompassItem),
        EventRow("EventManager::IncreaseCompassCount", EventManager::IncreaseCompassCount),
        EventRow("EventManager::IncreaseMGCount", EventManager::IncreaseMGCount),
        EventRow("MagnifierTutorial::resetMagnifierTutorial", MagnifierTutorial::resetMagnifierTutorial),
        EventRow("TapAndCollectItems::IsHouseOn", TapAndCollectItems::IsHouseOn),
        EventRow("TapAndCollectItems::IsHouseOff", TapAndCollectItems::IsHouseOff),
        EventRow("SnapToScroll::SnapToScrollBar", SnapToScroll::SnapToScrollBar),
        EventRow("WorldToUI::JumpToUI", WorldToUI::JumpToUI),
        // missions/
        RefRow("StoryMenuButtonSmall::Instance", StoryMenuButtonSmall::Instance),
        RefRow("ProgressCase::Instance", ProgressCase::Instance),
        RefRow("PairCount::Instance", PairCount::Instance),
        RefRow("PairManager::Instance", PairManager::Instance),
        ValueRow("SpecialMissionsClick::specialMissionCanClick", SpecialMissionsClick::specialMissionCanClick, true,
                 false),
        EventRow("StoryCanvasManager::confettiPlay", StoryCanvasManager::confettiPlay),
        EventRow("StoryCanvasManager::openClaim", StoryCanvasManager::openClaim),
        EventRow("StoryCanvasManager::completeClaim", StoryCanvasManager::completeClaim),
        EventRow("StoryCanvasManager::openTakeMission", StoryCanvasManager::openTakeMission),
        EventRow("StoryManager::openStory", StoryManager::openStory),
        EventRow("StoryManager::completeStory", StoryManager::completeStory),
        EventRow("StoryManager::moveStoryObjectToUI", StoryManager::moveStoryObjectToUI),
        EventRow("MoveStoryItems::getPositions", MoveStoryItems::getPositions),
        EventRow("MoveStoryItems::moveStoryItem", MoveStoryItems::moveStoryItem),
        EventRow("MoveStoryItems::giveRewardDiamond", MoveStoryItems::giveRewardDiamond),
        EventRow("TakeMissionButton::checkIfLastSettings", TakeMissionButton::checkIfLastSettings),
        // rewards/
        RefRow("AdsManager::instance", AdsManager::instance),
        RefRow("AnalyticsManager::instance", AnalyticsManager::instance),
        RefRow("RewardManager::instance", RewardManager::instance),
        RefRow("ChestRewardManager::instance", ChestRewardManager::instance),
        ObjectRefRow("RewardManager::_chest", RewardManager::_chest),
        ValueRow("AdsManager::adID", AdsManager::adID, 4, 0),
        ValueRow<std::string>("AdsManager::rewardName", AdsManager::rewardName, "CompassReward", ""),
        ValueRow("RemoteDatas::economy", RemoteDatas::economy, 2, 0),
        EventRow("SingleRewarded::rewardAction", SingleRewarded::rewardAction),
        // scenery/
        RefRow("FindCaseManager::Instance", FindCaseManager::Instance),
    };
}

// ---------------- the tests ----------------

TEST(GameStatics, EachIsResetByItsFoldersListOrSaysWhyNot) {
    auto statics = GameStatics();
    // With no sources found the loop would have nothing to complain about and the test would pass
    // without checking anything.
    ASSERT_GT(statics.size(), 50u) << "the sources were not found under " << SourceRoot();
    std::vector<std::string> missing;
    for (const auto& s : statics) {
        std::string list = ReadFile(SourceRoot() / s.folder / "Statics.cpp");
        // An excused static skips the name check; if its entry gives a reset function, the
        // folder's list must mention that function instead.
        if (const auto* u = FindUnlisted(s)) {
            if (*u->resetBy && !Names(list, u->resetBy))
                missing.push_back(s.Where() + " (its reset " + u->resetBy + " is not called)");
            continue;
        }
        // A variable local to a function or a source file cannot be named from Statics.cpp, so it
        // is reported even if the list contains the same word.
        if (!s.member) missing.push_back(s.Where() + " (outside a class: no list can reach it)");
        else if (!Names(list, s.name)) missing.push_back(s.Where());
    }
    // All misses are joined into one message, so a single run shows everything there is to add.
    std::string all;
    for (const auto& m : missing) all += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "statics no reset list reaches: add each to its folder's Statics.cpp and a row to "
                                    "this file's Rows() (or, if it holds no game state, to kUnlisted with the reason):"
                                 << all;
}

// Checks both directions: a new public static without a row fails, and so does a row or exception
// whose static was renamed, removed or made private.
TEST(GameStatics, EveryPublicOneHasARowAndEveryRowAndExceptionStillNamesOne) {
    auto statics = GameStatics();
    std::set<std::string> rows;
    for (const auto& r : Rows()) rows.insert(r.name);
    std::set<std::string> found;
    for (const auto& s : statics) {
        // One set serves both lists. Entries such as "GameTypes.cpp:names" answer for kUnlisted,
        // and plain Class::member names, added below, answer for the rows.
        found.insert(fs::path(s.file).filename().string() + ":" + s.name);
        if (s.member && s.isPublic && !FindUnlisted(s)) {
            EXPECT_TRUE(rows.count(s.name)) << s.Where() << " has no row in Rows()";
            found.insert(s.name);
        }
    }
    for (const auto& r : rows) EXPECT_TRUE(found.count(r)) << r << " in Rows() is not a public static of the game";
    for (const auto& u : kUnlisted)
        EXPECT_TRUE(found.count(std::string(u.file) + ":" + u.name)) << u.file << ": " << u.name << " is gone";
}

// The sample mixes statics to be found with look-alikes to be passed over: constants, functions, a
// forward declaration, an enum, and the word static in a comment and in a string. The expected
// list is in source order, so it also shows that each name was given to the right scope.
TEST(GameStatics, TheSourceScanFindsEachFormOfStatic) {
    const std::string text = R"(
        namespace game {
        namespace { int counter = 0; constexpr int kMax = 3; const char* kName = "x"; int Helper(int a); class Later; }
        template <class T> class Base { static inline engine::Ref<T> instance; };
        class Shown : public Base<Shown> {
            static inline bool hidden = false;  // a comment: static inline int notThis;
        public:
            static inline engine::Event<int, std::string> raised;
            static inline std::map<const A*, std::vector<const B*>> cache{};
            static constexpr int kLimit = 2;
            static inline const std::string kKey = "k";
            static void Reflect(engine::TypeInfo<Shown>& t);
            static int Count() { static int calls = 0; return ++calls; }
            enum class Mode { A, B };
            std::string text = "static int alsoNotThis;";
        };
        struct Row { static inline float share = 0; };
        }
    )";
    std::vector<std::string> got;
    for (const auto& s : StaticsIn("core", "f.h", text))
        got.push_back(s.name + (s.member ? (s.isPublic ? " public" : " private") : ""));
    EXPECT_EQ(got, (std::vector<std::string>{"counter", "Base::instance private", "Shown::hidden private",
                                             "Shown::raised public", "Shown::cache public", "calls",
                                             "Row::share public"}));
}

class ResetStatic : public testing_support::EngineTest, public testing::WithParamInterface<StaticRow> {
protected:
    // Resets first as well, because the statics live as long as the process and an earlier test
    // may have left values in them.
    ResetStatic() { game::ResetGameStatics(); }
    ~ResetStatic() override { game::ResetGameStatics(); }
};

// The two assertions give the last check its meaning: the static was at its start value and then
// really moved, so only the reset can have brought it back.
TEST_P(ResetStatic, GoesBackToItsStartValue) {
    const auto& row = GetParam();
    ASSERT_TRUE(row.atStart()) << "a new test starts with it at its start value";
    row.change(e);
    ASSERT_FALSE(row.atStart()) << "the row's change moves it";
    // The engine and the object made by the change are still alive here, so a Ref that now reads
    // empty was cleared by the reset.
    game::ResetGameStatics();
    EXPECT_TRUE(row.atStart());
}

// A test name may not contain ':', so Initialize::instance becomes Initialize__instance.
std::string RowName(const testing::TestParamInfo<StaticRow>& info) {
    std::string s = info.param.name;
    std::replace(s.begin(), s.end(), ':', '_');
    return s;
}

// Each row becomes a test of its own. ValuesIn copies the temporary vector, and the copied lambdas
// still refer to the game's statics.
INSTANTIATE_TEST_SUITE_P(, ResetStatic, testing::ValuesIn(Rows()), RowName);

} // namespace
