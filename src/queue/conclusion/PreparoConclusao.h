#pragma once

#include "session/TiposPesquisa.h"

#include <QString>
#include <QStringList>
#include <array>

namespace quiral {

class TDmPesquisasNew;
class TfrmConcSolic;
struct TDadosSolic;

// What the conclusion dialog opens with: the proposed verdict, the refused items that weigh on
// the request, the client's remark and the dialog's height.
struct PropostaConclusao {
    // N: the request's items; M: the items of the oldest request of the reopening chain, -1 when
    // the walk did not reach it.
    int itens = 0;
    int itensOrigem = -1;
    bool aprovada = true;
    bool mostraItens = false;
    QStringList itensNegativados;
    QString observacao;
    // Tall with the list or a remark, shorter for a refusal, shortest for a plain approval.
    int altura = 0;
};

// Prepares the conclusion of a request: a partial request (a reopening) is judged with the
// requests it reopens, newest item first. Database errors reach the caller.
class PreparoConclusao {
public:
    explicit PreparoConclusao(TDmPesquisasNew& dm);

    // pessoa: the request's node is under "Pessoas".
    PropostaConclusao prepara(const TDadosSolic& solicitacao, bool pessoa);

private:
    void percorreReaberturas(int cdSolPesq, bool pessoa, PropostaConclusao& proposta);
    void leItens(const QString& atual, const QString& proxima, PropostaConclusao& proposta);
    bool aprovadas(std::initializer_list<TipoPesquisa> tipos) const;
    void propoe(const TDadosSolic& solicitacao, bool pessoa, PropostaConclusao& proposta) const;
    int contaItens(const QString& sql);
    QString observacaoCliente(int cdSolPesq);

    TDmPesquisasNew& dm_;
    std::array<bool, totalTiposPesquisa> aprovados_{};
};

// Puts the proposal into the dialog.
void aplicaProposta(const PropostaConclusao& proposta, TfrmConcSolic& dialogo);

} // namespace quiral
