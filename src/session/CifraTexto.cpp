/*
 * Turns text into scrambled hexadecimal pairs and back. Encoding scrambles each character's low
 * byte with the key character at its position and writes two digits. Decoding reads each pair back
 * and scrambles it again with the key at position i/2, so each pair meets the same key character
 * as its source.
 */
#include "CifraTexto.h"

namespace quiral {

static int scramble(int code, const QString& key, qsizetype position) {
    // Worked example: code 0x41 with key code 0x61 gives ((0x41 ^ 0x61) + 128) % 256 = (0x20 +
    // 128) % 256 = 0xA0.
    const int keyCode = key.isEmpty() ? 0 : key[position % key.size()].unicode();
    return ((code ^ keyCode) + 128) % 256;
}

// Digits are at most '@'; anything above counts from 'A' = 10, as the stored values were written.
static int nibble(QChar c) { return c.unicode() <= '@' ? c.unicode() - 48 : c.unicode() - 55; }

static QString encodeText(const QString& text, const QString& key) {
    static const char digits[] = "0123456789ABCDEF";
    QString result;
    result.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only the low byte of each character is kept, so characters above 0xFF do not come back
        // unchanged.
        const int byte = scramble(text[i].unicode() & 0xFF, key, i);
        result += QChar(digits[byte >> 4]);
        result += QChar(digits[byte & 0xF]);
    }
    return result;
}

static QString decodeText(const QString& text, const QString& key) {
    QString result;
    result.reserve(text.size() / 2);
    // A trailing odd digit has no partner and is ignored.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const int byte = ((nibble(text[i]) * 16 + nibble(text[i + 1])) % 256 + 256) % 256;
        result += QChar(scramble(byte, key, i / 2));
    }
    return result;
}

QString CifraTexto(const QString& text, const QString& key, bool encode) {
    return encode ? encodeText(text, key) : decodeText(text, key);
}

} // namespace quiral
