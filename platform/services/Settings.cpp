/*
 * Turns the JSON settings text into a Settings value, or throws a SettingsError that names the
 * file and, where one entry is at fault, its dotted path. Loading reads the whole file and passes
 * it to the parsing function, which checks that it is a JSON object and walks it with nested
 * readers, one for each object. A reader notes the keys it is asked for, so its check for unknown
 * keys has to come after all its reads. Only the two ad identifiers are required; other absent
 * entries take a fallback.
 */
#include "platform/services/Settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"

namespace services {

namespace {

using nlohmann::json;

// Gives, for example, settings file a.json: entry "ads.sdkKey": is missing. An empty entry leaves
// the middle part out, for faults of the file as a whole.
std::string Describe(const std::filesystem::path& file, const std::string& entry, const std::string& problem) {
    std::string text = "settings file " + file.string();
    if (!entry.empty()) text += ": entry \"" + entry + "\"";
    return text + ": " + problem;
}

// Reads one object of the file; every entry it holds must be read.
class Reader {
public:
    Reader(const json& object, std::string prefix, const std::filesystem::path& file)
        : object_(object), prefix_(std::move(prefix)), file_(file) {}

    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const {
        throw SettingsError(file_, Path(key), problem);
    }
    std::string Path(const std::string& key) const { return prefix_.empty() ? key : prefix_ + "." + key; }

    // Marks the key as known even when it is absent. An explicit null counts as present, so it
    // fails the caller's type check instead of giving the fallback. The pointer leads into the
    // document and lasts only as long as it does.
    const json* Find(const std::string& key, bool required) {
        seen_.insert(key);
        auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) Fail(key, "is missing");
            return nullptr;
        }
        return &*it;
    }

    // `valid` sees only a value found in the file, not the fallback. Whoever passes `valid` must
    // pass `shape` too, as it becomes the error text; the rejected value itself is not quoted.
    std::string String(const std::string& key, bool required, const std::string& fallback,
                       const std::function<bool(std::string_view)>& valid = {}, const char* shape = nullptr) {
        const json* v = Find(key, required);
        if (!v) return fallback;
        if (!v->is_string()) Fail(key, "must be a string");
        auto s = v->get<std::string>();
        if (valid && !valid(s)) Fail(key, shape);
        return s;
    }

    bool Bool(const std::string& key, bool fallback) {
        const json* v = Find(key, false);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(key, "must be true or false");
        return v->get<bool>();
    }

    double Number(const std::string& key, double fallback, double min, double max) {
        const json* v = Find(key, false);
        if (!v) return fallback;
        if (!v->is_number()) Fail(key, "must be a number");
        double d = v->get<double>();
        // Written as a negated "inside" test so that NaN, which fails every comparison, is
        // rejected too. A fillRate of 1.5 gives "must be from 0 to 1".
        if (!(d >= min && d <= max)) {
            std::ostringstream range;
            range << "must be from " << min << " to " << max;
            Fail(key, range.str());
        }
        return d;
    }

    double Seconds(const std::string& key, double fallback) { return Number(key, fallback, 0, 86400); }

    int Integer(const std::string& key, int fallback) {
        const json* v = Find(key, false);
        if (!v) return fallback;
        if (!v->is_number_integer()) Fail(key, "must be a whole number");
        // Must come before the signed read: 18446744073709551615 would turn into -1 there and pass
        // the range check below.
        if (v->is_number_unsigned() && v->get<unsigned long long>() > 2147483647ULL) Fail(key, "is out of range");
        auto i = v->get<long long>();
        if (i < -2147483647LL || i > 2147483647LL) Fail(key, "is out of range");
        return static_cast<int>(i);
    }

    // A nested object; absent reads as empty.
    Reader Object(const std::string& key) {
        // A missing "ads" object is not reported here; its empty reader then fails on the first
        // required key, so the error names "ads.sdkKey".
        const json* v = Find(key, false);
        if (!v) return Reader(Empty(), Path(key), file_);
        if (!v->is_object()) Fail(key, "must be an object");
        return Reader(*v, Path(key), file_);
    }

    // Call it once every key of this object has been read, or a valid setting not yet asked for is
    // reported as unknown.
    void RejectUnknown() const {
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!seen_.count(it.key())) throw SettingsError(file_, Path(it.key()), "is not a known setting");
    }

private:
    // Static because a reader keeps only a reference to its object, so a local one would dangle.
    static const json& Empty() {
        static const json empty = json::object();
        return empty;
    }
    const json& object_;
    std::string prefix_;
    // Also a reference: the path and the document must outlive every reader made from them.
    const std::filesystem::path& file_;
    std::set<std::string> seen_;
};

DependencyStatus ParseStatus(Reader& r, const std::string& key) {
    static const DependencyStatus all[] = {DependencyStatus::Available, DependencyStatus::Missing,
                                           DependencyStatus::Disabled, DependencyStatus::UpdateRequired,
                                           DependencyStatus::Failed};
    // The fallback goes through the same match as a value from the file. A new status has to be
    // added to the array above and to the message below.
    std::string s = r.String(key, false, ToString(DependencyStatus::Available));
    for (auto st : all)
        if (s == ToString(st)) return st;
    r.Fail(key, "must be one of available, missing, disabled, update-required, failed");
}

// Declared ahead for ParseSettings; the definition is in the second unnamed namespace block, which
// is the same namespace.
Settings ReadSettings(const json& doc, const std::filesystem::path& file);

} // namespace

// These texts are also the spellings accepted in the settings file, as ParseStatus compares
// against them.
const char* ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "available";
    case DependencyStatus::Missing: return "missing";
    case DependencyStatus::Disabled: return "disabled";
    case DependencyStatus::UpdateRequired: return "update-required";
    case DependencyStatus::Failed: return "failed";
    }
    return "?";
}

// The base class is initialised first, so Describe reads both strings before they are moved into
// the members.
SettingsError::SettingsError(std::filesystem::path file, std::string entry, const std::string& problem)
    : std::runtime_error(Describe(file, entry, problem)), file_(std::move(file)), entry_(std::move(entry)) {}

bool IsValidAdsSdkKey(std::string_view key) {
    // Takes unsigned char because std::isalnum is undefined for negative values, which a plain
    // char may hold.
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '_';
           });
}

// Uppercase digits are refused: sixteen characters with a single F among them fail.
bool IsValidAdUnitId(std::string_view id) {
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::filesystem::path SettingsFileIn(const std::filesystem::path& dataDir) {
    return dataDir / "settings" / "settings.json";
}

Settings LoadSettings(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SettingsError(file, "", "cannot be read (missing or not accessible)");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSettings(text.str(), file);
}

Settings ParseSettings(std::string_view text, const std::filesystem::path& file) {
    // The fault is told in our own words: the parser's would quote the text, which may hold a secret.
    json doc;
    engine::JsonFault fault;
    if (!engine::ParseJson(text, doc, fault)) throw SettingsError(file, "", "is not valid JSON (" + fault.reason + ")");
    if (!doc.is_object()) throw SettingsError(file, "", "must hold a JSON object");
    try {
        return ReadSettings(doc, file);
    } catch (const SettingsError&) {
        // SettingsError is itself a std::exception, so without this earlier handler the next one
        // would replace its precise message with the general one.
        throw;
    } catch (const std::exception&) {
        // A fault the checks missed; the library's text may quote a value.
        throw SettingsError(file, "", "holds a value that cannot be read");
    }
}

namespace {

Settings ReadSettings(const json& doc, const std::filesystem::path& file) {
    Settings s;
    s.file = file;
    Reader root(doc, "", file);
    s.developmentModeRequested = root.Bool("developmentMode", false);

    Reader ads = root.Object("ads");
    s.adsSdkKey = ads.String("sdkKey", true, "", IsValidAdsSdkKey, "must be 86 letters, digits or underscores");
    s.rewardedAdUnitId = ads.String("rewardedAdUnitId", true, "", IsValidAdUnitId,
                                    "must be 16 lowercase hexadecimal characters");
    s.verboseAdsLoggingRequested = ads.Bool("verboseLogging", false);
    ads.RejectUnknown();

    // The whole section may be left out: each nested reader is then empty and the fallbacks apply.
    Reader sim = root.Object("simulation");
    {
        Reader r = sim.Object("ads");
        AdsSimulation& a = s.ads;
        a.fillRate = r.Number("fillRate", a.fillRate, 0, 1);
        a.latencySeconds = r.Seconds("latencySeconds", a.latencySeconds);
        // Three outcomes: an absent key keeps the default, "never" clears the optional, and a
        // number is read again through Seconds for its range check. The 0 passed there is not
        // used, since the key is known to exist.
        if (const json* v = r.Find("initDelaySeconds", false)) {
            if (v->is_string() && v->get<std::string>() == "never") a.initDelaySeconds.reset();
            else if (v->is_number()) a.initDelaySeconds = r.Seconds("initDelaySeconds", 0);
            else r.Fail("initDelaySeconds", "must be a number of seconds or \"never\"");
        }
        a.videoSeconds = r.Seconds("videoSeconds", a.videoSeconds);
        a.completionRate = r.Number("completionRate", a.completionRate, 0, 1);
        a.displayFailureRate = r.Number("displayFailureRate", a.displayFailureRate, 0, 1);
        a.noFillErrorCode = r.Integer("noFillErrorCode", a.noFillErrorCode);
        a.notInitialisedErrorCode = r.Integer("notInitialisedErrorCode", a.notInitialisedErrorCode);
        a.notReadyErrorCode = r.Integer("notReadyErrorCode", a.notReadyErrorCode);
        a.displayFailedErrorCode = r.Integer("displayFailedErrorCode", a.displayFailedErrorCode);
        a.networkName = r.String("networkName", false, a.networkName);
        // Read as a double because the upper bound, the largest 32-bit unsigned value, does not
        // fit Integer's range. The bounds keep the cast defined, and a fraction is cut off, so 7.9
        // becomes 7.
        a.seed = static_cast<std::uint32_t>(r.Number("seed", a.seed, 0, 4294967295.0));
        r.RejectUnknown();
    }
    {
        Reader r = sim.Object("social");
        s.social.latencySeconds = r.Seconds("latencySeconds", s.social.latencySeconds);
        s.social.failInitialisation = r.Bool("failInitialisation", s.social.failInitialisation);
        r.RejectUnknown();
    }
    {
        Reader r = sim.Object("push");
        s.push.dependencyStatus = ParseStatus(r, "dependencyStatus");
        s.push.tokenDelaySeconds = r.Seconds("tokenDelaySeconds", s.push.tokenDelaySeconds);
        s.push.latencySeconds = r.Seconds("latencySeconds", s.push.latencySeconds);
        r.RejectUnknown();
    }
    {
        Reader r = sim.Object("review");
        s.review.latencySeconds = r.Seconds("latencySeconds", s.review.latencySeconds);
        s.review.failRequest = r.Bool("failRequest", s.review.failRequest);
        s.review.failShow = r.Bool("failShow", s.review.failShow);
        r.RejectUnknown();
    }
    // Object has marked the four section names as known, so a misspelt section such as "pusch" is
    // caught here instead of quietly leaving the defaults in place.
    sim.RejectUnknown();
    root.RejectUnknown();
    return s;
}

} // namespace

} // namespace services
