#pragma once

#include <QString>

namespace quiral {

// The reversible scrambler of stored passwords: each character XOR the cycling key, top bit
// flipped, written as two upper-case hexadecimal digits. Decoding is the same operation on the
// bytes read back from the pairs.
QString CifraTexto(const QString& text, const QString& key, bool encode);

} // namespace quiral
