#include "queue/tree/FilaEmLote.h"

#include "db/Query.h"
#include "queue/SqlPesquisas.h"
#include "queue/TDmPesquisasNew.h"

#include <algorithm>

namespace quiral {

namespace {

// The band statement shows at most this many requests of a band and family.
constexpr size_t maximoPorGrupo = 1000;

} // namespace

FilaEmLote::FilaEmLote(TDmPesquisasNew& dm) : dm_(dm) {}

void FilaEmLote::prepara(const QString& condicao) {
    leSolicitacoes(condicao);
    lePesquisas(condicao);
}

void FilaEmLote::leSolicitacoes(const QString& condicao) {
    faixasComSolicitacoes_.clear();
    grupos_.clear();
    db::Query& query = dm_.qrySolicitacoesFila();
    query.close();
    query.setText(sqlpesquisas::solicitacoesFila(condicao));
    query.open();
    const LeitorSolicitacoes leitor(query);
    const qsizetype colunaFaixa = query.result().columnIndex("cdFaixaHora");
    const qsizetype colunaPessoa = query.result().columnIndex("CdPFJ");
    const qsizetype colunaNaFila = query.result().columnIndex("flNaFila");
    for (query.first(); !query.eof(); query.next()) {
        // A request without a band is in none, as the band statements compare with NULL.
        if (query.field(colunaFaixa).isNull())
            continue;
        TDadosSolic solic = leitor.le();
        faixasComSolicitacoes_.emplace(solic.cdFaixaHora, solic.flTipoPesq);
        if (query.field(colunaNaFila).asInteger() == 0)
            continue;
        std::vector<TDadosSolic>& grupo =
            grupos_[{solic.cdFaixaHora, solic.flTipoPesq, !query.field(colunaPessoa).isNull()}];
        if (grupo.size() < maximoPorGrupo)
            grupo.push_back(std::move(solic));
    }
    query.close();
}

void FilaEmLote::lePesquisas(const QString& condicao) {
    pesquisas_.clear();
    db::Query& query = dm_.qryPesquisasFila();
    query.close();
    query.setText(sqlpesquisas::pesquisasFila(condicao));
    query.open();
    pesquisas_.reserve(static_cast<size_t>(query.recordCount()));
    const LeitorPesquisas leitor(query);
    for (query.first(); !query.eof(); query.next())
        pesquisas_.push_back(leitor.le());
    query.close();
}

bool FilaEmLote::temSolicitacoes(const LinhaFaixa& faixa) {
    return faixasComSolicitacoes_.contains({faixa.codigo.toInt(), faixa.tipo});
}

const std::vector<TDadosSolic>& FilaEmLote::solicitacoes(const LinhaFaixa& faixa, bool pessoas) {
    const auto grupo = grupos_.find({faixa.codigo.toInt(), faixa.tipo, pessoas});
    return grupo == grupos_.end() ? nenhuma_ : grupo->second;
}

std::span<const LinhaPesquisa> FilaEmLote::pesquisas(int cdSolPesq) {
    const auto [inicio, fim] = std::ranges::equal_range(pesquisas_, cdSolPesq, {}, &LinhaPesquisa::cdSolPesq);
    return {inicio, fim};
}

} // namespace quiral
