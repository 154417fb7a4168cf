/*
 * Text formats of the request panel: request codes grouped by thousands, date and time, date
 * alone, and CPF numbers.
 */
#include "queue/tree/FormatosPainel.h"

#include <cstdlib>

namespace quiral {

QString formataCodigoSolicitacao(qint64 codigo) {
    // Example: -1234567 pads to "1234567", takes dots at positions 4 then 1, giving "1.234.567",
    // then "-1.234.567".
    QString digitos = QString::number(std::llabs(codigo)).rightJustified(6, '0');
    // Inserting from the right keeps the positions still to come valid; 1234 becomes "001234",
    // then "001.234".
    for (qsizetype posicao = digitos.size() - 3; posicao > 0; posicao -= 3)
        digitos.insert(posicao, '.');
    return codigo < 0 ? "-" + digitos : digitos;
}

// Written digit by digit: the task list formats a date for every row, where a format string is
// read again on every call.
QString formataDataHora(const QDateTime& momento) {
    const QDate dia = momento.date();
    // Invalid moments and years outside 0 to 9999 cannot fit the fixed four-digit year, so they go
    // through toString.
    if (!momento.isValid() || dia.year() < 0 || dia.year() > 9999)
        return momento.toString("dd/MM/yyyy HH:mm:ss");
    const QTime hora = momento.time();
    const std::pair<int, int> partes[] = {{dia.day(), 2},   {dia.month(), 2},   {dia.year(), 4},
                                          {hora.hour(), 2}, {hora.minute(), 2}, {hora.second(), 2}};
    const char16_t separadores[] = {u'/', u'/', u' ', u':', u':'};
    // 19 characters: eight date digits, four time digits... the full layout is 14 digits and 5
    // separators.
    QString texto(19, Qt::Uninitialized);
    QChar* c = texto.data();
    for (size_t parte = 0; parte < std::size(partes); ++parte) {
        auto [valor, digitos] = partes[parte];
        // Digits are written right to left within the part's width, so 7 in a width of 2 gives
        // "07".
        for (int i = digitos - 1; i >= 0; --i, valor /= 10)
            c[i] = QChar(u'0' + valor % 10);
        c += digitos;
        if (parte < std::size(separadores))
            *c++ = QChar(separadores[parte]);
    }
    return texto;
}

QString formataData(const QDateTime& momento) {
    return momento.toString("dd/MM/yyyy");
}

QString formataCpf(const QString& digitos) {
    return digitos.mid(0, 3) + "." + digitos.mid(3, 3) + "." + digitos.mid(6, 3) + "-" + digitos.mid(9, 2);
}

} // namespace quiral
