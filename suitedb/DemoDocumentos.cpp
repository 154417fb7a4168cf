#include "DemoDocumentos.h"

namespace quiral::suitedb {

// Check digit of the CPF/CNPJ kind: the digits weighted 2, 3, ... from the right (going back to 2
// after the highest weight), the sum modulo 11; 0 when the rest is below 2, else 11 - rest.
static QString comDigito(const QString& digitos, int pesoMaximo) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos[i].digitValue() * peso;
        peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return digitos + QString::number(resto < 2 ? 0 : 11 - resto);
}

QString cpfDeBase(qint64 base) {
    const QString cpf = QString::number(base % 1000000000).rightJustified(9, '0');
    return comDigito(comDigito(cpf, 11), 11);
}

QString cnpjDeBase(qint64 raiz) {
    const QString cnpj = QString::number(raiz % 100000000).rightJustified(8, '0') + "0001";
    return comDigito(comDigito(cnpj, 9), 9);
}

// Three letters of a number below 26^3.
static QString letras(int numero) {
    QString texto;
    for (int i = 0; i < 3; ++i, numero /= 26)
        texto.prepend(QChar('A' + numero % 26));
    return texto;
}

// The digits take the low part of the number, the letters the rest, shuffled by the digits so that
// neighbouring numbers do not share letters; distinct numbers give distinct plates.
QString placaAntiga(int numero) {
    const int digitos = numero % 10000;
    return letras((numero / 10000 + digitos * 7) % 17576) + QString::number(digitos).rightJustified(4, '0');
}

QString placaMercosul(int numero) {
    const int digitos = numero % 1000;
    const QString texto = QString::number(digitos).rightJustified(3, '0');
    return letras((numero / 10000 + digitos * 7) % 17576) + texto[0] + QChar('A' + numero / 1000 % 10) + texto.mid(1);
}

} // namespace quiral::suitedb
