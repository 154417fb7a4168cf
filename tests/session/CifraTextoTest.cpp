/*
 * Tests CifraTexto, which encodes a string against a key when its third argument is true and
 * decodes it when the argument is false. Encoding yields two upper-case hex digits per character
 * and reuses the key from its first character once it runs out. The cases cover round trips
 * including accented characters, empty input, a trailing odd digit and non-hex input.
 */
#include "session/CifraTexto.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using quiral::CifraTexto;

namespace {

const QString key = "kvzlq";

TEST(CifraTexto, RoundTripRestoresTheText) {
    for (const QString text : {"a", "_hpwlmezo_", "Senha com espaços 123", "çãõ É", "abcdefghijklmnop"}) {
        const QString encoded = CifraTexto(text, key, true);
        // The encoded length is always twice the text's length, including for the accented
        // samples, so each character maps to exactly one hex pair.
        EXPECT_EQ(text.size() * 2, encoded.size());
        EXPECT_EQ(text, CifraTexto(encoded, key, false)) << text.toStdString();
    }
}

TEST(CifraTexto, EncodesEachCharacterAsTwoUpperCaseHexDigits) {
    // 'A' (41) XOR 'k' (6B) = 2A, top bit flipped = AA; 'b' (62) XOR 'v' (76) = 14 -> 94.
    EXPECT_EQ("AA94", CifraTexto("Ab", key, true));
}

TEST(CifraTexto, EmptyTextStaysEmpty) {
    EXPECT_EQ("", CifraTexto("", key, true));
    EXPECT_EQ("", CifraTexto("", key, false));
}

TEST(CifraTexto, CharacterEqualToItsKeyCharacterGivesEighty) {
    // A character XORed with itself gives zero, and the flipped top bit turns each pair into 80,
    // which is five pairs for the five key characters.
    EXPECT_EQ("8080808080", CifraTexto(key, key, true));
}

TEST(CifraTexto, KeyIsReusedFromItsFirstCharacter) {
    // The sixth character meets the key's first character again.
    EXPECT_EQ("80", CifraTexto("xxxxxk", key, true).mid(10, 2));
    // Characters 0 to 4 use key positions 0 to 4, so the sixth character, at offset 10 in the
    // output, meets key position 0 again. The output "80" shows that this position is the same key
    // character as a one-letter text gets.
    EXPECT_EQ("80", CifraTexto("k", key, true));
}

TEST(CifraTexto, DecodingIgnoresALastOddCharacter) {
    EXPECT_EQ("Ab", CifraTexto("AA94F", key, false));
}

TEST(CifraTexto, MalformedTextDecodesWithoutFailing) {
    // Each pair of input characters still gives one output character even when the pair is not
    // hex, so four characters decode to two.
    EXPECT_EQ(2, CifraTexto("zz!?", key, false).size());
}

} // namespace
