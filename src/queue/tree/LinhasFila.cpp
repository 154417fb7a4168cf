/*
 * Turns the queue statements' rows into the tree's records. LeitorSolicitacoes and LeitorPesquisas
 * find their columns by name once per query, then read the current row into a TDadosSolic or a
 * LinhaPesquisa. PesquisasPorSolicitacao holds a load's item rows grouped by request and sorted by
 * kind, then code, and hands each request's slice out as a span. dadosPesquisa merges an item row
 * with its request into a TDadosPesq, choosing the owner or the request's own target by the item's
 * kind.
 */
#include "queue/tree/LinhasFila.h"

#include "db/Query.h"
#include "queue/tree/CodigosPesquisa.h"
#include "session/TiposPesquisa.h"

#include <algorithm>

namespace quiral {

namespace {

// Each enumerator indexes both nomesSolic and colunas_, so the two must list columns in the same
// order; the static_assert checks only their count.
enum ColunaSolic : size_t {
    cCdPFJ,
    cCdVeic,
    cNrPlaca,
    cDsNome,
    cNrCGCCPF,
    cCdPropVeic,
    cDsNomePropVeic,
    cCdSolPesq,
    cStSolPesq,
    cCdPAS,
    cDsPAS,
    cCdCli,
    cDsNomeCli,
    cDhSolPesq,
    cFlEnviaResultPesq,
    cCdOp,
    cCdFaixaHora,
    cDsFaixaHora,
    cFlTipoPesq,
    cVlQtMinRefPessoais,
    cTlRefPessoaisPositivas,
};
constexpr std::array nomesSolic{"CdPFJ",
                                "cdVeic",
                                "NrPlaca",
                                "DsNome",
                                "nrCGCCPF",
                                "cdPropVeic",
                                "DsNomePropVeic",
                                "cdSolPesq",
                                "stSolPesq",
                                "cdPAS",
                                "dsPas",
                                "CdCli",
                                "DsNomeCli",
                                "DhSolPesq",
                                "flEnviaResultPesq",
                                "CdOp",
                                "cdFaixaHora",
                                "dsFaixaHora",
                                "flTipoPesq",
                                "vlQtMinRefPessoais",
                                "tlRefPessoaisPositivas"};

// Same rule: the order must match nomesPesq.
enum ColunaPesq : size_t { pCdSolPesq, pCdPesq, pTpPesq, pCdOpAtual, pStPesq, pDsNomeAcesso };
constexpr std::array nomesPesq{"cdSolPesq", "cdPesq", "TpPesq", "cdOpAtual", "stPesq", "DsNomeAcesso"};

template <size_t N>
void localiza(const db::Query& query, const std::array<const char*, N>& nomes,
              std::array<qsizetype, N>& colunas) {
    // Positions are resolved once per reader, so le reads every value by index.
    for (size_t i = 0; i < N; ++i)
        colunas[i] = query.result().columnIndex(nomes[i]);
}

int inteiro(const db::Field& campo) {
    return static_cast<int>(campo.asInteger());
}

qint16 curto(const db::Field& campo) {
    return static_cast<qint16>(campo.asInteger());
}

} // namespace

bool doProprietario(int tipo) {
    const LinhaTipoPesquisa* linha = procuraTipoPesquisa(tipo);
    // A kind missing from the type table counts as neither owner nor vehicle.
    return linha && linha->sujeito == Sujeito::PessoaOuDono;
}

bool doVeiculo(int tipo) {
    const LinhaTipoPesquisa* linha = procuraTipoPesquisa(tipo);
    return linha && linha->sujeito == Sujeito::Veiculo;
}

// The items mostly come grouped by request, a handful each: each group is put in order where it
// stands. A request met again further on makes the whole list go by request first.
PesquisasPorSolicitacao::PesquisasPorSolicitacao(std::vector<LinhaPesquisa> pesquisas)
    : pesquisas_(std::move(pesquisas)) {
    // The first pass fails when a request's items come in two runs: 7,7,9,7 fails on the second 7.
    // The stable sort then makes every request contiguous, so the second pass succeeds.
    if (!agrupa()) {
        std::ranges::stable_sort(pesquisas_, {}, &LinhaPesquisa::cdSolPesq);
        agrupa();
    }
    const auto porTipo = [](const LinhaPesquisa& p) { return std::pair(p.TpPesq, p.cdPesq); };
    // Groups are disjoint ranges, so sorting each one in place does not move the others.
    for (const auto& [solicitacao, grupo] : grupos_)
        std::ranges::sort(pesquisas_.begin() + qsizetype(grupo.first),
                          pesquisas_.begin() + qsizetype(grupo.second), {}, porTipo);
}

bool PesquisasPorSolicitacao::agrupa() {
    grupos_.clear();
    // There is at most one group per row.
    grupos_.reserve(pesquisas_.size());
    for (size_t inicio = 0; inicio < pesquisas_.size();) {
        const int solicitacao = pesquisas_[inicio].cdSolPesq;
        size_t fim = inicio + 1;
        while (fim < pesquisas_.size() && pesquisas_[fim].cdSolPesq == solicitacao)
            ++fim;
        // A request seen twice returns false with grupos_ half built; the constructor rebuilds it
        // after sorting.
        if (!grupos_.emplace(solicitacao, std::pair(inicio, fim)).second)
            return false;
        inicio = fim;
    }
    return true;
}

// An unknown request gives an empty span. A found one points into pesquisas_, so it lives only as
// long as this object.
std::span<const LinhaPesquisa> PesquisasPorSolicitacao::de(int cdSolPesq) const {
    const auto grupo = grupos_.find(cdSolPesq);
    if (grupo == grupos_.end())
        return {};
    return std::span(pesquisas_).subspan(grupo->second.first, grupo->second.second - grupo->second.first);
}

LeitorSolicitacoes::LeitorSolicitacoes(const db::Query& query) : query_(query) {
    static_assert(nomesSolic.size() == totalColunas);
    localiza(query, nomesSolic, colunas_);
}

TDadosSolic LeitorSolicitacoes::le() const {
    const auto c = [this](ColunaSolic coluna) { return query_.field(colunas_[coluna]); };
    TDadosSolic s;
    // Rows with CdPFJ are people, whose code and name are the target; otherwise the vehicle's code
    // and plate are.
    const bool pessoa = !c(cCdPFJ).isNull();
    s.cdAlvo = inteiro(pessoa ? c(cCdPFJ) : c(cCdVeic));
    s.dsAlvo = pessoa ? c(cDsNome).asString() : c(cNrPlaca).asString();
    s.nrCGCCPF = c(cNrCGCCPF).asString();
    s.cdPropVeic = inteiro(c(cCdPropVeic));
    s.dsNomePropVeic = c(cDsNomePropVeic).asString();
    s.cdSolPesq = inteiro(c(cCdSolPesq));
    s.stSolPesq = inteiro(c(cStSolPesq));
    s.cdPAS = inteiro(c(cCdPAS));
    s.dsPAS = c(cDsPAS).asString();
    s.CdCli = inteiro(c(cCdCli));
    s.DsNomeCli = c(cDsNomeCli).asString();
    s.DhSolPesq = c(cDhSolPesq).asDateTime();
    s.flEnviaResultPesq = c(cFlEnviaResultPesq).asBoolean();
    s.cdOp = inteiro(c(cCdOp));
    s.cdFaixaHora = inteiro(c(cCdFaixaHora));
    s.dsFaixaHora = c(cDsFaixaHora).asString();
    // These three values are narrowed to qint16.
    s.flTipoPesq = curto(c(cFlTipoPesq));
    s.vlQtMinRefPessoais = curto(c(cVlQtMinRefPessoais));
    s.tlRefPessoaisPositivas = curto(c(cTlRefPessoaisPositivas));
    // Enough positive references make a request with refusals concludable as approved.
    if (s.stSolPesq == 5 && s.vlQtMinRefPessoais > 0 && s.tlRefPessoaisPositivas >= s.vlQtMinRefPessoais)
        s.stSolPesq = 4;
    // The text is derived after the correction, so it matches the adjusted state.
    s.dsStSolPesq = textoStSolPesq(s.stSolPesq);
    return s;
}

LeitorPesquisas::LeitorPesquisas(const db::Query& query) : query_(query) {
    static_assert(nomesPesq.size() == totalColunas);
    localiza(query, nomesPesq, colunas_);
}

LinhaPesquisa LeitorPesquisas::le() const {
    const auto c = [this](ColunaPesq coluna) { return query_.field(colunas_[coluna]); };
    // Values are given in LinhaPesquisa's field order: request, code, kind, current operator,
    // state, access name.
    return {inteiro(c(pCdSolPesq)), inteiro(c(pCdPesq)), inteiro(c(pTpPesq)),
            inteiro(c(pCdOpAtual)), inteiro(c(pStPesq)), c(pDsNomeAcesso).asString()};
}

TDadosPesq dadosPesquisa(const LinhaPesquisa& linha, const TDadosSolic& s, int operador) {
    TDadosPesq p;
    p.TpPesq = linha.TpPesq;
    const bool veiculoComDono = !s.dsNomePropVeic.isEmpty();
    // Owner kinds target the vehicle's owner only when cdPropVeic is non-zero; otherwise they
    // target the request's own subject.
    p.flProprietario = doProprietario(p.TpPesq) && s.cdPropVeic != 0;
    p.cdAlvo = p.flProprietario ? s.cdPropVeic : s.cdAlvo;
    // Vehicle kinds always show the request's target text. Any other kind shows the owner's name
    // whenever there is one, even if cdAlvo stayed on the request's subject.
    if (doVeiculo(p.TpPesq))
        p.dsAlvo = s.dsAlvo;
    else
        p.dsAlvo = veiculoComDono ? s.dsNomePropVeic : s.dsAlvo;
    p.cdPesq = linha.cdPesq;
    p.cdSolPesq = s.cdSolPesq;
    p.cdPAS = s.cdPAS;
    p.dsPAS = s.dsPAS;
    const LinhaTipoPesquisa* tipo = procuraTipoPesquisa(p.TpPesq);
    // A kind not in the table gets empty text.
    p.dsTpPesq = tipo ? tipo->texto : QString();
    p.stPesq = linha.stPesq;
    p.cdOpAtual = linha.cdOpAtual;
    // The state text depends on whether the item's current operator is the operator passed in.
    p.dsStPesq = textoStPesq(p.stPesq, p.cdOpAtual == operador);
    p.dsNomeAcesso = linha.dsNomeAcesso;
    p.CdCli = s.CdCli;
    p.DsNomeCli = s.DsNomeCli;
    p.DhSolPesq = s.DhSolPesq;
    p.flEnviaResultPesq = s.flEnviaResultPesq;
    p.cdOp = s.cdOp;
    p.nrCGCCPF = s.nrCGCCPF;
    p.vlQtMinRefPessoais = s.vlQtMinRefPessoais;
    p.tlRefPessoaisPositivas = s.tlRefPessoaisPositivas;
    return p;
}

} // namespace quiral
