#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

// Stored bytes are shown by one rule, whatever shows them, and typed text is stored as UTF-8.
TEST(QtText, BytesAreShownByTheDisplayRuleAndTypedTextIsStoredAsUtf8) {
    struct Case {
        const char* name;
        std::string bytes;
        const char16_t* shown;
    } cases[] = {
        {"ASCII", "Home", u"Home"},
        {"UTF-8", "Z\xC3\xBCrich", u"Z\u00FCrich"},
        {"Windows-1252 letter", "Z\xFCrich", u"Z\u00FCrich"},
        {"Windows-1252 high row", "\x80 5", u"\u20AC 5"},
        {"empty", "", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayString(c.bytes), QString::fromUtf16(c.shown));
    }
    EXPECT_EQ(storedBytes(QString::fromUtf16(u"Z\u00FCrich \u20AC")), "Z\xC3\xBCrich \xE2\x82\xAC");
}
