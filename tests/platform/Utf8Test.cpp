/*
 * Checks that Utf8::Valid keeps well-formed text and puts one replacement in place of each byte
 * that is not part of a valid sequence, and that IsValid agrees with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8.h"

using hoopfall::platform::Utf8;

TEST(Utf8, WellFormedTextPassesAndEveryBrokenByteBecomesOneReplacement) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // The length is given for the first case because the NUL would otherwise end the string after
    // one character.
    const Case cases[] = {
        {"ASCII and NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x80",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x80"},
        {"a lone continuation byte", "a\x80z", "a" + r + "z"},
        {"a lead byte cut off at the end", "a\xE2\x82", "a" + r + r},
        {"an overlong slash", "\xC0\xAF", r + r},
        {"an overlong three-byte form", "\xE0\x80\xAF", r + r + r},
        {"a surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"bytes that never start a sequence", "\xFE\xFF", r + r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8::Valid(c.in), c.out);
        EXPECT_EQ(Utf8::IsValid(c.in), c.in == c.out);
        // Cleaned text must itself pass.
        EXPECT_TRUE(Utf8::IsValid(Utf8::Valid(c.in)));
    }
}
