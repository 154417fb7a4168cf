/*
 * Gives tests a fixed "now" and builders that add nodes to an ArvoreSolicitacoes through adiciona,
 * each returning the new node so callers can chain them: faixa adds a root band, grupo a group
 * under a band, solicitacao a request under a group, and pesquisa and subgrupo nodes under a
 * request. PrintTo lets GoogleTest print a QColor by its name in failure messages.
 */
#pragma once

#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/CoresPrazo.h"
#include "queue/tree/ImagensArvore.h"

#include <QColor>
#include <ostream>

// Lets GoogleTest name colours in failure messages.
inline void PrintTo(const QColor& cor, std::ostream* out) {
    *out << cor.name().toStdString();
}

namespace quiral::test {

// A fixed "now" of the workstation and the server, and small request trees built against it.
struct ArvoreCores {
    QDateTime agora{QDate(2026, 3, 10), QTime(14, 30)};
    ImagensArvore imagens;
    ArvoreSolicitacoes arvore{imagens};

    // Counts back from the fixed moment: haMinutos(90) is 13:00 on the same day.
    QDateTime haMinutos(int minutos) const { return agora.addSecs(-60 * minutos); }

    // A null parent makes the band a root node.
    NoArvore* faixa(const QString& texto, int flOrderBy) {
        return arvore.adiciona(nullptr, texto, {TDadosSint{texto, sintFaixa, {}, 21, flOrderBy}, 25});
    }
    NoArvore* grupo(NoArvore* faixa, quint8 tpSint, const QDateTime& maisAntiga, int flOrdem = tipoNormal) {
        // Any type other than sintPessoas is labelled as vehicles.
        const QString texto = tpSint == sintPessoas ? "Pessoas" : "Veículos";
        return arvore.adiciona(faixa, texto, {TDadosSint{texto, tpSint, maisAntiga, 0, flOrdem}, tpSint});
    }
    NoArvore* solicitacao(NoArvore* grupo, const QString& alvo, qint16 tipo, const QDateTime& momento) {
        // Only the target, the item type and the request time are set; every other field keeps its
        // default.
        TDadosSolic solic;
        solic.dsAlvo = alvo;
        solic.flTipoPesq = tipo;
        solic.DhSolPesq = momento;
        return arvore.adiciona(grupo, alvo, {solic, 5});
    }
    NoArvore* pesquisa(NoArvore* pai) {
        TDadosPesq pesq;
        pesq.dsTpPesq = "Antecedentes";
        return arvore.adiciona(pai, pesq.dsTpPesq, {pesq, 9});
    }
    NoArvore* subgrupo(NoArvore* solicitacao) {
        return arvore.adiciona(solicitacao, "Detran", {TDadosSint{"Detran", sintDetran, {}, 0, 0}, 19});
    }
};

} // namespace quiral::test
