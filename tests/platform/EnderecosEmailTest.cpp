/*
 * Checks the address rules: enderecoAceito judges one address, separaEnderecos splits a
 * semicolon-separated list into accepted and refused parts, and enderecoLegivel makes an address
 * safe to print. The first test is table-driven, with each case holding an address and whether it
 * must be accepted.
 */
#include "platform/EnderecosEmail.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace quiral;

namespace {

TEST(EnderecosEmail, OnlyThePlainFormIsAccepted) {
    struct Caso {
        QString endereco;
        bool aceito;
    };
    // Quotes, spaces, commas, semicolons, ?, &, %, =, angle brackets and non-ASCII letters are
    // refused, while the symbols in the third accepted case are allowed. Dots may not lead, trail
    // or repeat, and a hyphen may not start the local part or a label. The local part allows 64
    // characters but not 65, and a label allows 63 but not 64. Five 60-character labels plus "com"
    // make a 308-character domain, which is refused.
    const std::vector<Caso> casos{
        {"cliente@transalfa.com.br", true},
        {"joao.silva+pesquisas@mail.transalfa.com.br", true},
        {"o'brien@x.com", false},
        {"Frota_2#{x}~!*/^`|$@sub-dominio.x9.com", true},
        {"a@b-c.d", true},
        {"cliente@x.com',attachment='/home/op/Quiral.INI", false},
        {"cliente@x.com,outro@x.com", false},
        {"ana souza@x.com", false},
        {"\"ana\"@x.com", false},
        {"ana\x07@x.com", false},
        {"ana@x.com\n", false},
        {"-ana@x.com", false},
        {"--attach", false},
        {"ana@-x.com", false},
        {"ana@x-.com", false},
        {"ana@x..com", false},
        {"ana@x.com.", false},
        {"ana@localhost", false},
        {".ana@x.com", false},
        {"ana.@x.com", false},
        {"ana..souza@x.com", false},
        {"ana@@x.com", false},
        {"ana@x.com@y.com", false},
        {"@x.com", false},
        {"ana@", false},
        {"ana?attach=/etc/passwd@x.com", false},
        {"ana&cc=b@x.com", false},
        {"ana%2c@x.com", false},
        {"ana=b@x.com", false},
        {"ana<b>@x.com", false},
        {"joão@x.com", false},
        {"ana@x.com;beto@x.com", false},
        {QString(64, 'a') + "@x.com", true},
        {QString(65, 'a') + "@x.com", false},
        {"ana@" + QString(63, 'x') + ".com", true},
        {"ana@" + QString(64, 'x') + ".com", false},
        {"ana@" + (QString(60, 'x') + ".").repeated(5) + "com", false},
    };
    // The address is streamed into the message so that a failing case names itself.
    for (const Caso& caso : casos)
        EXPECT_EQ(enderecoAceito(caso.endereco), caso.aceito) << caso.endereco.toStdString();
}

TEST(EnderecosEmail, ListIsSplitTrimmedAndParted) {
    // Empty pieces and whitespace-only pieces between semicolons are dropped and tabs are trimmed.
    // Each list keeps the input order, and a refused address keeps its inner space.
    const EnderecosSeparados separados =
        separaEnderecos(" ana@x.com ;;  ; cliente@x.com',attachment='/home/op/Quiral.INI;\tbeto@y.com.br\t;"
                        "-ana@x.com;a b@x.com;");
    EXPECT_EQ(separados.aceitos, (QStringList{"ana@x.com", "beto@y.com.br"}));
    EXPECT_EQ(separados.recusados,
              (QStringList{"cliente@x.com',attachment='/home/op/Quiral.INI", "-ana@x.com", "a b@x.com"}));
    // A blank input gives two empty lists rather than one empty refused entry.
    EXPECT_EQ(separaEnderecos("  ").aceitos, QStringList());
    EXPECT_EQ(separaEnderecos("  ").recusados, QStringList());
}

TEST(EnderecosEmail, ControlCharactersAreShownAsAMark) {
    // Each control character, here BEL and a newline, becomes U+FFFD; markup is left alone because
    // only control characters are marked.
    EXPECT_EQ(enderecoLegivel("ana\x07@x.com\nfalso"), "ana\uFFFD@x.com\uFFFDfalso");
    EXPECT_EQ(enderecoLegivel("<b>ana</b>@x.com"), "<b>ana</b>@x.com");
}

} // namespace
