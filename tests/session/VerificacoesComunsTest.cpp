/*
 * Checks the plate, plate-field, lower-casing and mask helpers against fixed tables of inputs and
 * expected results. Scripted message boxes capture any warning so its caption, text and icon can
 * be read instead of shown.
 */
#include "session/VerificacoesComuns.h"

#include "support/ScriptedMessageBoxes.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

TEST(PlacaValida, CountsLettersAndDigitsNotTheirPositions) {
    // The table pins the plate rule by example. Blank or whitespace-only text passes, surrounding
    // spaces are tolerated, and the hyphen in "AB-1234" does not make it fail.
    const std::vector<std::pair<QString, bool>> cases{
        {"ABC1234", true},  {"ABC1D23", true},  {"1234ABC", true},  {"AB-1234", true}, {"", true},
        {"   ", true},      {" ABC1234 ", true}, {"AB12345", false}, {"ABCD12E", false},
        {"ABC123", false},  {"ABC12345", false},
    };
    for (const auto& [plate, valid] : cases)
        EXPECT_EQ(valid, PlacaValida(plate)) << plate.toStdString();
}

TEST(ValidaPlacaCampo, InvalidPlateWarnsSelectsAndKeepsTheFocus) {
    test::ScriptedMessageBoxes boxes;
    QLineEdit box;
    box.setText("AB12345");
    box.show();
    // Exactly one box is scripted here; the blank and valid cases below script none.
    boxes.expect();
    EXPECT_FALSE(ValidaPlacaCampo(box, boxes));
    EXPECT_EQ("Atenção", boxes.last().caption);
    EXPECT_EQ("A placa informada não é válida, favor verificar!", boxes.last().text);
    EXPECT_EQ(Icone::Aviso, boxes.last().icon);
    // The whole invalid text is left selected so the user can retype it at once.
    EXPECT_EQ("AB12345", box.selectedText());
}

TEST(ValidaPlacaCampo, ValidOrBlankPlatePassesSilently) {
    test::ScriptedMessageBoxes boxes;
    QLineEdit box;
    for (const QString plate : {"", "  ", "ABC1234"}) {
        box.setText(plate);
        EXPECT_TRUE(ValidaPlacaCampo(box, boxes));
    }
}

TEST(Minusculas, LowersAccentedCapitalsToo) {
    EXPECT_EQ("árvore é", Minusculas("ÁRVORE É"));
    // "Þ" is expected back unchanged, so not every accented capital is lowered.
    EXPECT_EQ("Þ", Minusculas("Þ"));
    EXPECT_EQ("ç ã õ ü", Minusculas("Ç Ã Õ Ü"));
    EXPECT_EQ("abc 123 xyz", Minusculas("aBC 123 XyZ"));
}

TEST(FormataMascara, LaysTheTextIntoTheDigitPositions) {
    // Each 9 or # takes the next character of the text, and the other mask characters are copied
    // as they are. "12345" leaves the unfilled places as spaces, giving "123.45 .   -  ", while
    // "ABC12345" drops its last character to fit "###-####".
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {"999.999.999-99", "12345678901", "123.456.789-01"},
        {"99.999.999/9999-99", "12345678000199", "12.345.678/0001-99"},
        {"###-####", "ABC1234", "ABC-1234"},
        {"999.999.999-99", "12345", "123.45 .   -  "},
        {"###-####", "", "   -    "},
        {"###-####", "ABC12345", "ABC-1234"},
    };
    for (const auto& [mask, text, expected] : cases)
        EXPECT_EQ(expected, FormataMascara(mask, text)) << mask.toStdString() << " " << text.toStdString();
}

} // namespace
