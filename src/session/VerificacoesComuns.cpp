/*
 * Plain-text checks and formatting for entry screens: a plate rule, an entry-box wrapper around it
 * that warns the operator and hands the focus back, a lower-casing that includes accented
 * capitals, and a filler for digit masks. The functions share no state. ValidaPlacaCampo is the
 * only one that calls another.
 */
#include "VerificacoesComuns.h"

#include "platform/MessageBoxes.h"

#include <QLineEdit>

namespace quiral {

static bool letraAscii(QChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
static bool digitoAscii(QChar c) { return c >= '0' && c <= '9'; }

bool PlacaValida(const QString& texto) {
    const QString placa = texto.trimmed();
    if (placa.isEmpty())
        return true;
    if (placa.size() != 7)
        return false;
    // Letters and digits are counted separately over all 7 characters. For example, "ABC1234" has
    // 3 letters and 4 digits and passes, while "ABCDE12" has 5 letters and fails.
    const auto letras = std::count_if(placa.begin(), placa.end(), letraAscii);
    const auto digitos = std::count_if(placa.begin(), placa.end(), digitoAscii);
    return letras <= 4 && digitos <= 4;
}

bool ValidaPlacaCampo(QLineEdit& caixa, MessageBoxes& caixas) {
    if (caixa.text().trimmed().isEmpty() || PlacaValida(caixa.text()))
        return true;
    caixas.ok("Atenção", "A placa informada não é válida, favor verificar!", Icone::Aviso);
    caixa.selectAll();
    // The focus is moved only to a box that can take it. The text is still selected either way.
    if (caixa.isEnabled() && caixa.isVisible() && caixa.focusPolicy() != Qt::NoFocus)
        caixa.setFocus();
    return false;
}

QString Minusculas(const QString& texto) {
    QString resultado = texto;
    for (QChar& c : resultado) {
        const ushort codigo = c.unicode();
        // Adding 32 maps each capital in these ranges to its lower-case code. For example, 'A' 65
        // becomes 'a' 97 and 'É' 201 becomes 'é' 233; every other character is left as it is.
        if ((codigo >= 65 && codigo <= 90) || (codigo >= 192 && codigo <= 221))
            c = QChar(codigo + 32);
    }
    return resultado;
}

QString FormataMascara(const QString& mascara, const QString& texto) {
    QString resultado;
    qsizetype proximo = 0;
    for (QChar m : mascara) {
        if (m == '9' || m == '#')
            resultado += proximo < texto.size() ? texto[proximo++] : QChar(' ');
        else
            resultado += m;
    }
    return resultado;
}

} // namespace quiral
