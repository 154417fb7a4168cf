/*
 * Maps request and item status codes to the Portuguese texts shown for them, using static strings
 * built once and shared by every caller.
 */
#include "queue/tree/CodigosPesquisa.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace quiral {

// The texts are literals: a queue load copies one into every node, and copies of a literal share
// it without counting.
QString textoStSolPesq(int status) {
    static const QStringList textos{u"Não iniciada"_s,
                                    u"Iniciada, sem conclusões"_s,
                                    u"Em andamento, sem negativações"_s,
                                    u"Em andamento, com negativações"_s,
                                    u"Terminada, sem negativações"_s,
                                    u"Terminada, com negativações"_s,
                                    u"Aprovada, sem negativações"_s,
                                    u"Aprovada, com negativações"_s,
                                    u"Terminada, negativada"_s};
    // QStringList::value returns an empty string for any index outside 0..8, so an unknown status,
    // negative or too large, reads as blank.
    return textos.value(status);
}

QString textoStPesq(int status, bool reservadaPorMim) {
    static const QString naoIniciada = u"Não iniciada"_s;
    static const QString reservada = u"Reservada"_s;
    static const QString reservadaParaOutro = u"Reservada para outro usuário"_s;
    static const QString aprovada = u"Aprovada"_s;
    static const QString naoIndicada = u"Não indicada"_s;
    // Status 1 splits on who holds the reservation; any status other than 0 to 3 gives an empty
    // text.
    switch (status) {
    case 0:
        return naoIniciada;
    case 1:
        return reservadaPorMim ? reservada : reservadaParaOutro;
    case 2:
        return aprovada;
    case 3:
        return naoIndicada;
    default:
        return {};
    }
}

} // namespace quiral
