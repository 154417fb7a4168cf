/*
 * Drives MaskEdit with simulated key presses and with setValue. Each case compares value(), which
 * holds the typed characters plus the literals when the mask's second field is 1, with
 * displayText() and hasAcceptableInput(). Masks use the layout mask;save-literals;blank, and the
 * third field is the character shown in empty positions. setValue must give the same value as
 * typing the same string, and typing continues after it. Changing the mask lays the kept
 * characters into the new positions, and an empty mask leaves a plain box.
 */
#include "widgets/MaskEdit.h"

#include "support/QtPrinters.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace quiral;

namespace {

// '9' positions take optional digits and show a space when empty; the 0 keeps '.' and '-' out of
// value().
constexpr const char* cpf = "999.999.999-99;0; ";
constexpr const char* cnpj = "99.999.999/9999-99;0; ";
// '#' positions also take a sign, as the "signs" case shows with "-12".
constexpr const char* cep = "##.###-###;0;_";

struct TypingCase {
    const char* name;
    QString mask;
    QString keys;
    QString value;
    QString display;
    // Expected result of hasAcceptableInput(): false only while a required position is still
    // empty.
    bool complete;
};

TEST(MaskEdit, TypingThroughTheMask) {
    // '0' and 'L' positions are required, so 2 of 6 digits is not acceptable; with save-literals
    // on, "31/12/" keeps its literals but not the trailing blanks; '>' and '<' force case and "<>"
    // ends it, turning "abCDeF" into "ABcdeF"; escaped and bracketed characters stay literal.
    const std::vector<TypingCase> cases = {
        {"cpf", cpf, "12345678901", "12345678901", "123.456.789-01", true},
        {"cnpj", cnpj, "12345678000195", "12345678000195", "12.345.678/0001-95", true},
        {"cep", cep, "12345678", "12345678", "12.345-678", true},
        {"signs", "#99;0;_", "-12", "-12", "-12", true},
        {"partial cpf", cpf, "12345", "12345", "123.45 .   -  ", true},
        {"empty cpf", cpf, "", "", "   .   .   -  ", true},
        {"plate refuses a dash", "aaaaaaa;0; ", "ABC-1D23", "ABC1D23", "ABC1D23", true},
        {"digits refuse letters", "999;0; ", "1a2b3", "123", "123", true},
        {"required digits missing", "000000;0; ", "42", "42", "42    ", false},
        {"required letters", "LL-AA;1;_", "ab12", "ab-12", "ab-12", true},
        {"required letters missing", "LL-AA;1;_", "ab", "ab-", "ab-__", false},
        {"literals saved", "99/99/9999;1;_", "3112", "31/12/", "31/12/____", true},
        {"literals saved, nothing typed", "99/99/9999;1;_", "", "", "__/__/____", true},
        {"mask alone saves literals", "99-99", "123", "12-3", "12-3 ", true},
        {"case conversion", ">ll<ll<>cc;0;_", "abCDeF", "ABcdeF", "ABcdeF", true},
        {"literals Qt reads as syntax", R"([Hx!] N\9\<99\>;1;_)", "12", "[Hx!] N9<12>", "[Hx!] N9<12>", true},
        {"no input positions is plain", ";0;_", "abc", "abc", "abc", true},
    };
    for (const TypingCase& row : cases) {
        SCOPED_TRACE(row.name);
        MaskEdit edit;
        edit.setEditMask(row.mask);
        // keyClicks sends one key event per character, so refused characters are dropped: "1a2b3"
        // becomes "123".
        QTest::keyClicks(&edit, row.keys);
        EXPECT_EQ(row.value, edit.value());
        EXPECT_EQ(row.display, edit.displayText());
        EXPECT_EQ(row.complete, edit.hasAcceptableInput());
    }
}

struct SetValueCase {
    const char* name;
    QString mask;
    QString value;
    QString display;
};

TEST(MaskEdit, SetValueLaysTheCharactersIntoTheInputPositions) {
    // In "cc-cc" the '-' of "ab-c" fills an input position instead of matching the literal, giving
    // "ab--c"; in "999" only three of five digits fit.
    const std::vector<SetValueCase> cases = {
        {"cpf", cpf, "12345678901", "123.456.789-01"},
        {"partial cpf", cpf, "123", "123.   .   -  "},
        {"a literal character still fills an input position", "cc-cc;1;_", "ab-c", "ab--c"},
        {"too long is cut", "999;0; ", "12345", "123"},
        {"case conversion", ">lll;0;_", "abc", "ABC"},
        {"no mask", "", "12.345-678", "12.345-678"},
    };
    for (const SetValueCase& row : cases) {
        SCOPED_TRACE(row.name);
        MaskEdit edit;
        edit.setEditMask(row.mask);
        edit.setValue(row.value);
        EXPECT_EQ(row.display, edit.displayText());
        MaskEdit typed;
        typed.setEditMask(row.mask);
        QTest::keyClicks(&typed, row.value);
        // A second box is typed with the same characters, and the two values must agree.
        EXPECT_EQ(typed.value(), edit.value()) << "the same as typing it";
    }
}

TEST(MaskEdit, TypingCarriesOnAfterSetValue) {
    MaskEdit edit;
    edit.setEditMask(cpf);
    edit.setValue("123");
    // The next keys land after the three digits that were set, so together they make the full
    // eleven-digit value.
    QTest::keyClicks(&edit, "45678901");
    EXPECT_EQ("12345678901", edit.value());
}

struct MaskChangeCase {
    const char* name;
    QString before;
    QString keys;
    QString after;
    QString value;
    QString display;
};

TEST(MaskEdit, ChangingTheMaskKeepsTheTypedCharacters) {
    // For "cpf to cnpj" the 11 digits fill the first 11 of the 14 positions, leaving
    // "12.345.678/901 -  ".
    const std::vector<MaskChangeCase> cases = {
        {"plain to cpf", "", "12345678901", cpf, "12345678901", "123.456.789-01"},
        {"cpf to plain", cpf, "12345678901", "", "12345678901", "12345678901"},
        {"cpf to cnpj", cpf, "12345678901", cnpj, "12345678901", "12.345.678/901 -  "},
        {"new blank", cep, "12345", cpf, "12345", "123.45 .   -  "},
        {"save literals switched on", cpf, "1234", "999.999.999-99;1;_", "123.4  .   -", "123.4__.___-__"},
    };
    for (const MaskChangeCase& row : cases) {
        SCOPED_TRACE(row.name);
        MaskEdit edit;
        edit.setEditMask(row.before);
        QTest::keyClicks(&edit, row.keys);
        edit.setEditMask(row.after);
        // editMask() returns the mask exactly as it was set, including its ";0; " fields.
        EXPECT_EQ(row.after, edit.editMask());
        EXPECT_EQ(row.value, edit.value());
        EXPECT_EQ(row.display, edit.displayText());
    }
}

TEST(MaskEdit, RemovingTheMaskLeavesAPlainBox) {
    MaskEdit edit;
    edit.setEditMask(cpf);
    edit.setValue("123");
    edit.setEditMask("");
    // With no mask, the '.' and '-' typed here are plain characters and are kept in both text()
    // and value().
    QTest::keyClicks(&edit, ".-x");
    EXPECT_EQ("123.-x", edit.text());
    EXPECT_EQ("123.-x", edit.value());
    EXPECT_TRUE(edit.inputMask().isEmpty());
}

} // namespace
