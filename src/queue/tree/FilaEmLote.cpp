#include "queue/tree/FilaEmLote.h"

#include "db/Query.h"
#include "session/SqlPesquisas.h"
#include "session/TDmPesquisasNew.h"

#include <algorithm>
#include <limits>

namespace quiral {

namespace {

// The band statement shows at most this many requests of a band and family.
constexpr size_t maximoPorGrupo = 1000;

// A band as the band statement lists it (block, order, type, code, caption), with its place in
// that statement's order.
struct FaixaLida {
    std::tuple<int, int, int, QVariant, QString> chave;
    qint64 ordem = 0;
};

// Where a request goes in the band statement's order: by category, then oldest first (a request
// without a date before the others, as the server sorts NULL), then by code. Sorted instead of the
// requests themselves, which are large to move.
struct LugarNaFila {
    int flOrderBy = 0;
    qint64 momento = 0;
    int cdSolPesq = 0;
    size_t indice = 0;

    auto chave() const { return std::tuple(flOrderBy, momento, cdSolPesq); }
};

// Date and time as one number, read without converting time zones.
qint64 momentoDe(const QDateTime& quando) {
    if (!quando.isValid())
        return std::numeric_limits<qint64>::min();
    constexpr qint64 msPorDia = 86'400'000;
    return quando.date().toJulianDay() * msPorDia + quando.time().msecsSinceStartOfDay();
}

// Where the load finds, in the request statement's rows, what places a request and its band.
struct ColunasFila {
    explicit ColunasFila(const db::ResultSet& r)
        : ordem(r.columnIndex("nrOrdem")), bloco(r.columnIndex("cdOrderCol")),
          ordemFaixa(r.columnIndex("flOrderByFaixa")), ordemSolicitacao(r.columnIndex("flOrderBy")),
          tipo(r.columnIndex("flTipoPesq")), codigo(r.columnIndex("cdFaixaHora")),
          legenda(r.columnIndex("dsFaixaHora")), filtro(r.columnIndex("flFiltro")),
          naFila(r.columnIndex("flNaFila")), pessoa(r.columnIndex("CdPFJ")) {}

    qsizetype ordem, bloco, ordemFaixa, ordemSolicitacao, tipo, codigo, legenda, filtro, naFila, pessoa;
};

int inteiro(const db::Query& query, qsizetype coluna) {
    return static_cast<int>(query.field(coluna).asInteger());
}

// One line per band of the band statement, in its order.
std::vector<LinhaFaixa> emOrdem(std::vector<FaixaLida> lidas) {
    std::ranges::sort(lidas, {}, &FaixaLida::ordem);
    std::vector<LinhaFaixa> faixas;
    std::set<std::tuple<int, int, int, QString, QString>> vistas;
    for (const FaixaLida& lida : lidas) {
        const auto& [bloco, ordem, tipo, codigo, legenda] = lida.chave;
        if (vistas.emplace(bloco, ordem, tipo, codigo.toString(), legenda).second)
            faixas.push_back({ordem, tipo, codigo, legenda});
    }
    return faixas;
}

// Each band and family in queue order, up to the band statement's limit.
template <class Grupo>
void agrupa(std::vector<TDadosSolic>& lidas, std::map<Grupo, std::vector<LugarNaFila>>& lugares,
            std::map<Grupo, std::vector<TDadosSolic>>& grupos) {
    for (auto& [grupo, lugaresDoGrupo] : lugares) {
        std::ranges::sort(lugaresDoGrupo, {}, &LugarNaFila::chave);
        std::vector<TDadosSolic>& destino = grupos[grupo];
        const size_t total = std::min(lugaresDoGrupo.size(), maximoPorGrupo);
        destino.reserve(total);
        for (size_t i = 0; i < total; ++i)
            destino.push_back(std::move(lidas[lugaresDoGrupo[i].indice]));
    }
}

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
    const ColunasFila c(query.result());
    // The rows of one band's number are that band again: each is read once.
    std::vector<FaixaLida> faixasLidas;
    std::set<qint64> numerosLidos;
    std::vector<TDadosSolic> lidas;
    std::map<Grupo, std::vector<LugarNaFila>> lugares;
    for (query.first(); !query.eof(); query.next()) {
        const db::Field codigo = query.field(c.codigo);
        const int tipo = inteiro(query, c.tipo);
        if (const db::Field numero = query.field(c.ordem);
            !numero.isNull() && numerosLidos.insert(numero.asInteger()).second)
            faixasLidas.push_back({{inteiro(query, c.bloco), inteiro(query, c.ordemFaixa), tipo,
                                    codigo.value(), query.field(c.legenda).asString()},
                                   numero.asInteger()});
        // A request without a band is in none, as the band statements compare with NULL.
        if (codigo.isNull() || inteiro(query, c.filtro) == 0)
            continue;
        faixasComSolicitacoes_.emplace(codigo.asInteger(), tipo);
        if (inteiro(query, c.naFila) == 0)
            continue;
        TDadosSolic solic = leitor.le();
        lugares[{solic.cdFaixaHora, solic.flTipoPesq, !query.field(c.pessoa).isNull()}].push_back(
            {inteiro(query, c.ordemSolicitacao), momentoDe(solic.DhSolPesq), solic.cdSolPesq, lidas.size()});
        lidas.push_back(std::move(solic));
    }
    query.close();
    faixas_ = emOrdem(std::move(faixasLidas));
    agrupa(lidas, lugares, grupos_);
}

void FilaEmLote::lePesquisas(const QString& condicao) {
    db::Query& query = dm_.qryPesquisasFila();
    query.close();
    query.setText(sqlpesquisas::pesquisasFila(condicao));
    query.open();
    std::vector<LinhaPesquisa> lidas;
    lidas.reserve(static_cast<size_t>(query.recordCount()));
    const LeitorPesquisas leitor(query);
    for (query.first(); !query.eof(); query.next())
        lidas.push_back(leitor.le());
    query.close();
    pesquisas_ = PesquisasPorSolicitacao(std::move(lidas));
}

bool FilaEmLote::temSolicitacoes(const LinhaFaixa& faixa) {
    return faixasComSolicitacoes_.contains({faixa.codigo.toInt(), faixa.tipo});
}

const std::vector<TDadosSolic>& FilaEmLote::solicitacoes(const LinhaFaixa& faixa, bool pessoas) {
    const auto grupo = grupos_.find({faixa.codigo.toInt(), faixa.tipo, pessoas});
    return grupo == grupos_.end() ? nenhuma_ : grupo->second;
}

std::span<const LinhaPesquisa> FilaEmLote::pesquisas(int cdSolPesq) {
    return pesquisas_.de(cdSolPesq);
}

} // namespace quiral
