/*
 * A money entry box in Brazilian form. The validator limits what can be typed, and le reads strict
 * "1.234,5" style text into a Decimal with two places. escreve writes a Decimal back with thousand
 * points and a decimal comma. focusOutEvent rewrites the text in that form on leaving.
 */
#include "widgets/CaixaValor.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace quiral {

namespace {

// Points only between groups of three digits, or none at all; up to two decimals.
const QRegularExpression formaValor(R"(^\s*(-?)(\d{1,3}(?:\.\d{3})+|\d+)(?:,(\d{1,2}))?\s*$)");

QString agrupa(const QString& inteiros) {
    QString grupos;
    for (qsizetype i = 0; i < inteiros.size(); ++i) {
        // A point goes before each position whose count of remaining digits is a multiple of
        // three. For example, "1234567" becomes "1.234.567", and "123" stays as it is.
        if (i > 0 && (inteiros.size() - i) % 3 == 0)
            grupos += u'.';
        grupos += inteiros[i];
    }
    return grupos;
}

} // namespace

CaixaValor::CaixaValor(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The validator allows loose input while typing, such as points in any place. formaValor does
    // the strict check when the text is read.
    setValidator(new QRegularExpressionValidator(QRegularExpression(R"(-?[\d.]*(,\d{0,2})?)"), this));
    connect(this, &QLineEdit::textEdited, this, &CaixaValor::valorEditado);
}

std::optional<db::Decimal> CaixaValor::le(const QString& texto) {
    const QRegularExpressionMatch partes = formaValor.match(texto);
    if (!partes.hasMatch())
        return std::nullopt;
    // For example, "-1.234,5" gives "-" + "1234" + "." + "50" = "-1234.50". Text without decimals
    // gets ".00".
    const QString numero = partes.captured(1) + partes.captured(2).remove(u'.') + u'.' +
                           partes.captured(3).leftJustified(2, u'0');
    return db::Decimal::parse(numero.toStdString());
}

QString CaixaValor::escreve(const db::Decimal& valor) {
    // When rescaling to two places fails, the value's own text is used instead.
    const std::optional<db::Decimal> centavos = valor.rescaled(2);
    const QString texto = QString::fromStdString(centavos ? centavos->text() : valor.text());
    const bool negativo = texto.startsWith(u'-');
    const QStringList partes = texto.mid(negativo ? 1 : 0).split(u'.');
    // For example, -1234.50 is written as "-1.234,50". Text without a decimal part gets ",00".
    return (negativo ? "-" : "") + agrupa(partes[0]) + u',' + (partes.size() > 1 ? partes[1] : "00");
}

void CaixaValor::defineValor(const std::optional<db::Decimal>& valor) {
    setText(valor ? escreve(*valor) : QString());
}

// Leaving the box writes what was typed in the usual way ("1234,5" becomes "1.234,50").
void CaixaValor::focusOutEvent(QFocusEvent* evento) {
    // The text is rewritten only when valor() gives a value; otherwise it stays as typed.
    if (const std::optional<db::Decimal> lido = valor())
        setText(escreve(*lido));
    QLineEdit::focusOutEvent(evento);
}

} // namespace quiral
