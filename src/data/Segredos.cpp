#include "Segredos.h"

#include "db/Query.h"

#include <algorithm>

namespace quiral {

namespace {

// The forms a secret takes between quotes: as it is and with its quotes doubled.
QStringList formasEntreAspas(const QStringList& segredos) {
    QStringList formas;
    for (const QString& segredo : segredos) {
        formas.append(segredo);
        formas.append(QString(segredo).replace('\'', "''"));
    }
    formas.removeDuplicates();
    // The longest first: a secret's doubled form is not mistaken for a shorter one.
    std::sort(formas.begin(), formas.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return formas;
}

// How many characters the quoted secret at the quote in posicao spans, quotes included; 0 for none.
qsizetype segredoEntreAspas(const QString& texto, qsizetype posicao, const QStringList& formas) {
    for (const QString& forma : formas) {
        const qsizetype fecha = posicao + 1 + forma.size();
        if (fecha < texto.size() && texto[fecha] == '\'' &&
            QStringView(texto).mid(posicao + 1, forma.size()).compare(forma, Qt::CaseInsensitive) == 0)
            return forma.size() + 2;
    }
    return 0;
}

} // namespace

QString semSegredos(const db::Query& query, const QString& texto) {
    const QStringList formas = formasEntreAspas(query.secretValues());
    if (formas.isEmpty())
        return texto;
    QString visivel;
    qsizetype copiado = 0;
    for (qsizetype i = texto.indexOf('\''); i >= 0; i = texto.indexOf('\'', i + 1)) {
        const qsizetype tamanho = segredoEntreAspas(texto, i, formas);
        if (tamanho == 0)
            continue;
        visivel += QStringView(texto).mid(copiado, i - copiado);
        visivel += "'" + mascaraSegredo + "'";
        copiado = i + tamanho;
        i = copiado - 1;
    }
    visivel += QStringView(texto).mid(copiado);
    return visivel;
}

} // namespace quiral
