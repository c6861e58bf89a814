/*
 * Holds ParseJson to the behaviour of nlohmann's own parser, which serves as the reference. Each
 * text goes through both; they must agree on whether it is valid and, if so, on the resulting
 * document, compared recursively by SameDocument. A separate test covers the nesting limit that
 * the caller passes in.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/TypeRegistry.h"

namespace {

using engine::Json;

// Same value and same kind of number all the way down (the library's == calls 1 and 1.0 equal).
::testing::AssertionResult SameDocument(const Json& a, const Json& b, const std::string& at = "top") {
    // The library has separate types for signed, unsigned and floating numbers, so this check
    // tells 7 from 7.0 and also from a signed 7.
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " " << a.dump() << " against "
                                             << b.type_name() << " " << b.dump();
    if (a.is_object()) {
        // With equal sizes, finding each key of a in b is enough: b can't hold an extra one.
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
        for (auto it = a.begin(); it != a.end(); ++it) {
            // Must come before b[it.key()], since the library's const operator[] requires the key
            // to exist.
            if (!b.contains(it.key())) return ::testing::AssertionFailure() << at << ": no key " << it.key();
            // The first difference ends the walk, and the path grows on the way down, for example
            // "top.objects[0].name", so the failure names the exact spot.
            if (auto r = SameDocument(it.value(), b[it.key()], at + "." + it.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = SameDocument(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // Only scalars get here, already known to be of the same type, so == no longer mixes number
    // kinds.
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
    return ::testing::AssertionSuccess();
}

struct TextCase {
    const char* name;
    // A std::string because some texts are built at run time, such as the 900 brackets.
    std::string text;
};

// ParseJson reads ordinary data with a quick reader of its own and hands everything else to the
// library: either way it must accept what the library accepts and build the same document.
class JsonTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonTextTest, ReadsLikeTheLibrary) {
    const std::string& text = GetParam().text;
    // The false turns exceptions off: a bad text yields a discarded value, which the branch below
    // tests for.
    Json expected = Json::parse(text, nullptr, false);
    Json doc;
    engine::JsonFault fault;
    bool ok = engine::ParseJson(text, doc, fault);
    if (expected.is_discarded()) {
        EXPECT_FALSE(ok) << "accepted what the library refuses";
        EXPECT_FALSE(fault.reason.empty());
        // A refused text must not leave a partly built document with the caller.
        EXPECT_TRUE(doc.is_null());
        return;
    }
    // ASSERT ends the test here, so a failed parse reports its reason and isn't followed by a
    // pointless comparison.
    ASSERT_TRUE(ok) << fault.reason;
    EXPECT_TRUE(fault.reason.empty());
    EXPECT_TRUE(SameDocument(doc, expected));
}

// Number rows sit on the edges: 18446744073709551615 is the largest unsigned 64-bit value and
// stays an integer, one more becomes a float. 1e-400 underflows and is accepted, but 1e400
// overflows and is refused. In the delete character row the literal is split after \x7f, because
// the hex escape would otherwise take the following b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextTest,
    ::testing::Values(
        // accepted
        TextCase{"scene_like", R"({"objects": [{"name": "A", "position": [1, -2.5, 3e2],
                                   "components": [{"type": "T", "fields": {"on": true, "off": false, "x": null}}]}],
                                   "templates": []})"},
        TextCase{"whitespace_everywhere", " \t\r\n{ \"a\" :\n[ 1 ,\t2 ] , \"b\" : { } , \"c\" : [ ] }\r\n "},
        TextCase{"integers_signed_and_unsigned", "[0, -0, 7, -7, 9223372036854775807, -9223372036854775808]"},
        TextCase{"integers_beyond_64_bits_turn_float", "[18446744073709551615, 18446744073709551616, -9223372036854775809]"},
        TextCase{"fractions_and_exponents", "[0.5, -0.0, 1e5, 1E+5, 1e-5, 2.5e-3, 1e-400, 123456789012345678901234567890]"},
        TextCase{"short_escapes", R"(["a\"b", "c\\d", "e\/f", "\b\f\n\r\t", ""])"},
        TextCase{"repeated_key_keeps_the_last", R"({"a": 1, "a": {"b": 2}, "c": [1], "c": "x"})"},
        TextCase{"top_level_scalars", "  42 "},
        TextCase{"top_level_string", R"("alone")"},
        TextCase{"delete_character_in_a_string", "[\"a\x7f" "b\"]"},
        TextCase{"long_number_token", "[0.1234567890123456789012345678901234567890123456789012345678901234567890]"},
        // accepted by the library only (the quick reader hands them over)
        TextCase{"non_ascii_text", "{\"name\": \"caf\xc3\xa9 \xe2\x80\xa6 \xf0\x9f\x8e\x88\"}"},
        TextCase{"escaped_code_points", R"(["\u00e9", "\ud83c\udf88", "\u0000"])"},
        TextCase{"byte_order_mark", "\xef\xbb\xbf{\"a\": 1}"},
        TextCase{"nested_900_levels", std::string(900, '[') + std::string(900, ']')},
        // refused
        TextCase{"empty_text", ""},
        TextCase{"leading_zero", "[01]"},
        TextCase{"plus_sign", "[+1]"},
        TextCase{"bare_fraction", "[.5]"},
        TextCase{"dot_without_digits", "[1.]"},
        TextCase{"exponent_without_digits", "[1e]"},
        TextCase{"number_beyond_double", "[1e400]"},
        TextCase{"trailing_comma_in_array", "[1, 2,]"},
        TextCase{"trailing_comma_in_object", R"({"a": 1,})"},
        TextCase{"missing_colon", R"({"a" 1})"},
        TextCase{"unquoted_key", "{a: 1}"},
        TextCase{"text_after_the_value", "{} {}"},
        TextCase{"literal_with_tail", "[truex]"},
        TextCase{"short_literal", "[nul]"},
        TextCase{"control_character_in_a_string", "[\"a\tb\"]"},
        TextCase{"unknown_escape", R"(["\x41"])"},
        TextCase{"lone_low_surrogate", R"(["\udc00"])"},
        TextCase{"invalid_utf8", "[\"\xc3\x28\"]"},
        TextCase{"overlong_utf8", "[\"\xc0\xaf\"]"},
        TextCase{"unterminated_string", "[\"abc"},
        TextCase{"unclosed_object", R"({"a": [1, 2])"},
        TextCase{"comment", "[1] // note"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The nesting limit holds on both readers' sides of the hand-over.
TEST(JsonTextDepthTest, TheLimitIsTheCallersOnBothSidesOfTheQuickReadersReach) {
    // Depth counts every open bracket, the innermost empty array included: limit 5 accepts five
    // and refuses six, and limit 0 refuses even "[]". The 2000 row shows that 1000 is no fixed
    // ceiling.
    struct Case {
        int limit, depth;
        bool ok;
    } cases[] = {{5, 5, true}, {5, 6, false}, {1000, 1000, true}, {1000, 1001, false}, {2000, 1500, true},
                 {0, 1, false}};
    for (const auto& c : cases) {
        Json doc;
        engine::JsonFault fault;
        std::string text = std::string(c.depth, '[') + std::string(c.depth, ']');
        EXPECT_EQ(engine::ParseJson(text, doc, fault, c.limit), c.ok) << "limit " << c.limit << ", depth " << c.depth;
        if (!c.ok) {
            // The text is valid JSON apart from its depth, so the reason must name the nesting; a
            // refusal on other grounds would fail here.
            EXPECT_NE(fault.reason.find("nested deeper than"), std::string::npos) << fault.reason;
        }
    }
}

} // namespace
