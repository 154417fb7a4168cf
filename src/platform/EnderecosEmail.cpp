#include "EnderecosEmail.h"

#include <QRegularExpression>

namespace quiral {

namespace {

// Quotes, commas, blanks and the mailto delimiters (%&=?) are left out on purpose: they are what
// lets a text close the address and add a field, such as an attachment, to the message. The local
// part has no leading "-" (an option to a program) and no leading, trailing or double dot.
const QRegularExpression& formaEndereco() {
    static const QString local = "[A-Za-z0-9" + QRegularExpression::escape("!#$*+/^_`{|}~-") + "]+";
    static const QString rotulo = "[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?";
    static const QRegularExpression forma("^(?!-)" + local + "(?:\\." + local + ")*@(?:" + rotulo + "\\.)+" +
                                          rotulo + "\\z");
    return forma;
}

constexpr qsizetype maximoLocal = 64;
constexpr qsizetype maximoEndereco = 254;

} // namespace

bool enderecoAceito(const QString& endereco) {
    return endereco.size() <= maximoEndereco && endereco.indexOf('@') <= maximoLocal &&
           formaEndereco().match(endereco).hasMatch();
}

EnderecosSeparados separaEnderecos(const QString& lista) {
    EnderecosSeparados separados;
    for (const QString& item : lista.split(';')) {
        const QString endereco = item.trimmed();
        if (endereco.isEmpty())
            continue;
        (enderecoAceito(endereco) ? separados.aceitos : separados.recusados) << endereco;
    }
    return separados;
}

QString enderecoLegivel(const QString& endereco) {
    QString legivel = endereco;
    for (QChar& c : legivel)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QChar::ReplacementCharacter;
    return legivel;
}

} // namespace quiral
