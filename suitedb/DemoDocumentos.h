#pragma once

#include <QString>

namespace quiral::suitedb {

// Documents of made-up people, companies and vehicles that pass the real checks.

// The eleven CPF digits of a nine-digit base, with its two check digits.
QString cpfDeBase(qint64 base);
// The fourteen CNPJ digits of an eight-digit company root and branch 0001, with its check digits.
QString cnpjDeBase(qint64 raiz);
// Plates of the old form (ABC1234) and of the Mercosul form (ABC1D23), one per number.
QString placaAntiga(int numero);
QString placaMercosul(int numero);

} // namespace quiral::suitedb
