#pragma once

#include "queue/actions/ContextoFila.h"

#include <QDate>
#include <QString>
#include <optional>

namespace quiral {

class AvisosConclusao;
struct TDadosSolic;

// What the operator answered in the conclusion dialog.
struct EscolhaConclusao {
    bool aprovada = true;
    // None when the box was left blank.
    std::optional<QDate> expiracao;
    QString observacao;
};

// The request to conclude and what was learnt while preparing it.
struct SolicitacaoConcluida {
    const TDadosSolic& dados;
    // The node is under "Pessoas".
    bool pessoa;
    // N, the request's items.
    int itens;
};

// Writes a request's conclusion: the verdict, the registration's provisional expiry, the
// consultation password, the links of the linked clients and their expiry, in one transaction;
// then the notices and the result e-mail. A failure leaves the request as it was: database errors
// reach the caller, the password's is told here.
class GravacaoConclusao {
public:
    // The conclusion is signed by the context's operator.
    GravacaoConclusao(const ContextoFila& contexto, AvisosConclusao& avisos);

    // The status written (6, 7 or 8); none when the operator gave up at a verdict question or
    // the password could not be made.
    std::optional<int> grava(const SolicitacaoConcluida& solicitacao, const EscolhaConclusao& escolha);

private:
    std::optional<int> veredito(const SolicitacaoConcluida& solicitacao, bool aprovada);
    bool confirma(const QString& texto);
    std::optional<QString> escreve(const SolicitacaoConcluida& solicitacao, int resultado,
                                   const EscolhaConclusao& escolha);
    void gravaVeredito(int cdSolPesq, int resultado, const QString& observacao);
    void expiraCadastro(const SolicitacaoConcluida& solicitacao, const QString& valor);
    int clienteDaSolicitacao(const SolicitacaoConcluida& solicitacao);
    std::optional<QString> senha(int cdSolPesq);
    void ofereceEmail(const SolicitacaoConcluida& solicitacao, int resultado, const QString& senha);
    void executaAux(const QString& sql);

    const ContextoFila contexto_;
    AvisosConclusao& avisos_;
};

} // namespace quiral
