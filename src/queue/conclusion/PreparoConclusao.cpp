/*
 * Builds the proposal the conclusion dialog opens with. prepara counts the request's items, and
 * for a request with no refusals but fewer than a full set of items it walks back through the
 * requests it reopens. On that walk it records approvals per kind and the refusals that no
 * approval has yet overridden. propoe then decides the verdict from the counts and that state, and
 * the height follows from what will be shown. aprovados_ is reset by prepara, filled by leItens
 * and read by aprovadas, so the walk must finish before propoe runs. aplicaProposta copies the
 * result into the dialog.
 */
#include "queue/conclusion/PreparoConclusao.h"

#include "dialogs/TfrmConcSolic.h"
#include "queue/conclusion/SituacoesConclusao.h"
#include "queue/tree/FormatosPainel.h"
#include "queue/tree/RegistrosArvore.h"
#include "session/CadeiaReabertura.h"
#include "session/TDmPesquisasNew.h"

namespace quiral {

namespace {

// Heights chosen by alturaDialogo; the two item codes are the STPESQ values leItens looks for.
constexpr int alturaComItens = 385;
constexpr int alturaNaoIndicada = 295;
constexpr int alturaAprovada = 206;
constexpr int itemAprovado = 2;
constexpr int itemNegativado = 3;
// The kinds are aligned with tabs in the list, in the order of the kinds.
const std::array<QString, totalTiposPesquisa> rotulosItens{
    "Referência Pessoal    - Solicitação em: ", "Referência Comercial - Solicitação em: ",
    "Antecedentes\t - Solicitação em: ",        "Licenciamento\t - Solicitação em: ",
    "Proprietário\t - Solicitação em: ",        "CNH\t\t - Solicitação em: ",
    "Receita Federal \t\t - Solicitação em: ",
};

// Selects the items of the current request and, when an older request exists, adds with UNION ALL
// the items of the requests whose CDSOLANC is that older code. Ordering by CDPESQ descending puts
// the highest codes first, which is the order leItens relies on to drop refusals already
// overridden by an approval.
QString sqlItensDaCadeia(const QString& proxima) {
    QString sql =
        " SELECT PQ.CDPESQ, PQ.STPESQ, PQ.TPPESQ, PQ.DTINCL, SOL.CDSOLPESQ FROM SOLICITACAOPESQUISA SOL "
        "( NOLOCK ) LEFT JOIN PESQUISA PQ ( NOLOCK ) ON ( PQ.CDSOLPESQ = SOL.CDSOLPESQ ) WHERE "
        "PQ.CdSolPesq = :cdSolPesq ";
    if (!proxima.isEmpty())
        sql += " UNION ALL SELECT PQ.CDPESQ, PQ.STPESQ, PQ.TPPESQ, PQ.DTINCL, SOL.CDSOLPESQ FROM "
               "SOLICITACAOPESQUISA SOL (NOLOCK) LEFT JOIN PESQUISA PQ (NOLOCK) "
               "ON(PQ.CDSOLPESQ = SOL.CDSOLPESQ) WHERE SOL.CDSOLANC = " +
               proxima;
    return sql + " ORDER BY PQ.CDPESQ DESC ";
}

// The item statement of the tree comes back however the walk ends.
class TextoRestaurado {
public:
    // Takes a copy of the statement text when built and writes it back when destroyed. Copying is
    // deleted so the text is restored exactly once.
    explicit TextoRestaurado(db::Query& query) : query_(query), texto_(query.text()) {}
    ~TextoRestaurado() { query_.setText(texto_); }
    TextoRestaurado(const TextoRestaurado&) = delete;
    TextoRestaurado& operator=(const TextoRestaurado&) = delete;

private:
    db::Query& query_;
    QString texto_;
};

// Example: refused items listed or a remark present gives 385; nothing shown and approved gives
// 206; not approved with no list and no remark gives 295.
int alturaDialogo(const PropostaConclusao& proposta) {
    if (proposta.mostraItens || !proposta.observacao.isEmpty())
        return alturaComItens;
    return proposta.aprovada ? alturaAprovada : alturaNaoIndicada;
}

} // namespace

PreparoConclusao::PreparoConclusao(TDmPesquisasNew& dm) : dm_(dm) {}

PropostaConclusao PreparoConclusao::prepara(const TDadosSolic& solicitacao, bool pessoa) {
    // Clears the approvals left by a previous request on the same object.
    aprovados_ = {};
    PropostaConclusao proposta;
    proposta.itens = contaItens("SELECT COUNT(CDPESQ) FROM PESQUISA (NOLOCK) WHERE CDSOLPESQ =" +
                                QString::number(solicitacao.cdSolPesq));
    // Only a request in status semNegativacoes (4) with fewer than itensCompletos (4) items is
    // walked. A request with status 4 and 3 items walks; status 5, or 4 items, does not, and
    // itensOrigem then stays at -1.
    if (solicitacao.stSolPesq == situacaoConclusao::semNegativacoes &&
        proposta.itens < situacaoConclusao::itensCompletos) {
        // Declared inside the if so that qryPesquisas gets its text back as soon as the walk ends,
        // even when the walk throws.
        const TextoRestaurado restaura(dm_.qryPesquisas());
        percorreReaberturas(solicitacao.cdSolPesq, pessoa, proposta);
    }
    propoe(solicitacao, pessoa, proposta);
    // Read after propoe; a remark alone is enough to make the dialog use the tall height.
    proposta.observacao = observacaoCliente(solicitacao.cdSolPesq);
    proposta.altura = alturaDialogo(proposta);
    return proposta;
}

// Only person requests carry the client's remark.
QString PreparoConclusao::observacaoCliente(int cdSolPesq) {
    // The shared query is closed before its parameter changes. With no row, the remark is an empty
    // string.
    db::Query& obs = dm_.qryObsCli();
    obs.close();
    obs.setParam("cdSolPesq", cdSolPesq);
    obs.open();
    return obs.isEmpty() ? QString() : obs.field("dsObsConclPesq").asString();
}

// Older requests are read until the kinds that decide are all approved or the chain ends; a
// chain that loops stops the conclusion before anything is written.
void PreparoConclusao::percorreReaberturas(int cdSolPesq, bool pessoa, PropostaConclusao& proposta) {
    using enum TipoPesquisa;
    // Each pass reads the items of the current request together with those tied to its
    // predecessor, then either stops or moves on to the predecessor.
    PercursoReabertura percurso(cdSolPesq);
    for (;;) {
        const QString atual = QString::number(percurso.atual());
        const int anterior = solicitacaoAnterior(dm_.AdoDb(), percurso.atual());
        // A predecessor code of zero or less means the chain ends here, and the empty proxima also
        // drops the UNION ALL from the statement.
        const QString proxima = anterior > 0 ? QString::number(anterior) : QString();
        leItens(atual, proxima, proposta);
        // A person chain stops once refComerciais, antecedentes, refPessoais and cnh are all
        // approved. A vehicle chain needs licenciamento and proprietario in place of the last two.
        if (pessoa ? aprovadas({refComerciais, antecedentes, refPessoais, cnh})
                   : aprovadas({refComerciais, antecedentes, licenciamento, proprietario}))
            return;
        if (proxima.isEmpty()) {
            // itensOrigem is set only when the chain's end is reached. An early return through
            // approval leaves it at -1.
            proposta.itensOrigem =
                contaItens("SELECT COUNT(TPPESQ) FROM PESQUISA (NOLOCK) WHERE CDSOLPESQ =" + atual);
            return;
        }
        percurso.passa(anterior);
    }
}

// A refusal counts only while no newer item of its kind was approved.
void PreparoConclusao::leItens(const QString& atual, const QString& proxima, PropostaConclusao& proposta) {
    db::Query& itens = dm_.qryPesquisas();
    itens.setText(sqlItensDaCadeia(proxima));
    itens.setParam("cdSolPesq", atual.toInt());
    itens.open();
    for (itens.first(); !itens.eof(); itens.next()) {
        // Rows with a null kind or a kind outside aprovados_ are skipped, so both aprovados_ and
        // rotulosItens are indexed within bounds.
        const qint64 tipo = itens.field("TPPESQ").asInteger();
        if (itens.field("TPPESQ").isNull() || tipo < 0 || tipo >= qint64(aprovados_.size()))
            continue;
        const qint64 situacao = itens.field("STPESQ").asInteger();
        // Status 2 marks the kind approved. Status 3 adds a line made of the kind's label and
        // DTINCL, but only while that kind has no approval yet. Any other status is ignored.
        if (situacao == itemAprovado)
            aprovados_[tipo] = true;
        else if (situacao == itemNegativado && !aprovados_[tipo])
            proposta.itensNegativados
                << rotulosItens[tipo] + formataDataHora(itens.field("DTINCL").asDateTime());
    }
    // Closed so the next pass can set a new statement text on the same query.
    itens.close();
}

// An empty list of kinds yields true.
bool PreparoConclusao::aprovadas(std::initializer_list<TipoPesquisa> tipos) const {
    for (TipoPesquisa tipo : tipos)
        if (!aprovados_[size_t(tipo)])
            return false;
    return true;
}

void PreparoConclusao::propoe(const TDadosSolic& solicitacao, bool pessoa,
                              PropostaConclusao& proposta) const {
    // The chain's oldest request had two or three items, or the walk did not reach it.
    const int m = proposta.itensOrigem;
    // The simple case applies when the request has a full set of items, or the chain's oldest
    // request had 3 or 2 items, or the walk never reached it (-1), and no refusal was collected.
    // The verdict is then only whether the status is semNegativacoes, and mostraItens stays false.
    // Example: status 5 with 4 items gives a refusal with no list.
    if ((proposta.itens >= situacaoConclusao::itensCompletos || m == 3 || m == 2 || m == -1) &&
        proposta.itensNegativados.isEmpty()) {
        proposta.aprovada = solicitacao.stSolPesq == situacaoConclusao::semNegativacoes;
        return;
    }
    using enum TipoPesquisa;
    // Otherwise every decisive kind must be approved; for a person this also includes
    // receitaFederal, which the walk does not require before stopping. When no walk ran,
    // aprovados_ is all false, so the verdict is a refusal. The list is shown exactly when the
    // verdict is a refusal.
    proposta.aprovada = pessoa ? aprovadas({refComerciais, antecedentes, refPessoais, cnh, receitaFederal})
                               : aprovadas({refComerciais, antecedentes, licenciamento, proprietario});
    proposta.mostraItens = !proposta.aprovada;
}

int PreparoConclusao::contaItens(const QString& sql) {
    // The value is read through QVariant::toInt, so a null or non-numeric result counts as 0.
    return dm_.selecionaValor(sql).toInt();
}

// Either shows or hides the list according to mostraItens; the height is set last.
void aplicaProposta(const PropostaConclusao& proposta, TfrmConcSolic& dialogo) {
    dialogo.defineAprovada(proposta.aprovada);
    if (proposta.mostraItens)
        dialogo.mostraItensNegativados(proposta.itensNegativados);
    else
        dialogo.ocultaItensNegativados();
    dialogo.defineObservacao(proposta.observacao);
    dialogo.defineAltura(proposta.altura);
}

} // namespace quiral
