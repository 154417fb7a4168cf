#include "queue/tree/CarregadorArvore.h"

#include "db/Query.h"
#include "queue/TDmPesquisasNew.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/CodigosPesquisa.h"

#include <array>

namespace quiral {

namespace {

// Column positions of a result, found once per statement instead of once per value.
template <size_t N> class Colunas {
public:
    Colunas(const db::Query& query, const std::array<const char*, N>& nomes) : query_(query) {
        for (size_t i = 0; i < N; ++i)
            indices_[i] = query.result().columnIndex(nomes[i]);
    }
    db::Field operator[](size_t i) const { return query_.field(indices_[i]); }

private:
    const db::Query& query_;
    std::array<qsizetype, N> indices_{};
};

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
    totalColunasSolic
};
constexpr std::array<const char*, totalColunasSolic> nomesSolic{"CdPFJ",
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

enum ColunaPesq : size_t { pCdPesq, pTpPesq, pCdOpAtual, pStPesq, pDsNomeAcesso, totalColunasPesq };
constexpr std::array<const char*, totalColunasPesq> nomesPesq{"cdPesq", "TpPesq", "cdOpAtual", "stPesq",
                                                              "DsNomeAcesso"};

int imagemSolicitacao(int status) {
    if (status >= 0 && status <= 3)
        return imagem::solicitacaoStatus0 + status;
    return status == 4 ? imagem::solicitacaoTerminada : imagem::solicitacaoNegativada;
}

TDadosSolic leSolicitacao(const Colunas<totalColunasSolic>& c) {
    TDadosSolic s;
    const bool pessoa = !c[cCdPFJ].isNull();
    s.cdAlvo = static_cast<int>(pessoa ? c[cCdPFJ].asInteger() : c[cCdVeic].asInteger());
    s.dsAlvo = pessoa ? c[cDsNome].asString() : c[cNrPlaca].asString();
    s.nrCGCCPF = c[cNrCGCCPF].asString();
    s.cdPropVeic = static_cast<int>(c[cCdPropVeic].asInteger());
    s.dsNomePropVeic = c[cDsNomePropVeic].asString();
    s.cdSolPesq = static_cast<int>(c[cCdSolPesq].asInteger());
    s.stSolPesq = static_cast<int>(c[cStSolPesq].asInteger());
    s.cdPAS = static_cast<int>(c[cCdPAS].asInteger());
    s.dsPAS = c[cDsPAS].asString();
    s.CdCli = static_cast<int>(c[cCdCli].asInteger());
    s.DsNomeCli = c[cDsNomeCli].asString();
    s.DhSolPesq = c[cDhSolPesq].asDateTime();
    s.flEnviaResultPesq = c[cFlEnviaResultPesq].asBoolean();
    s.cdOp = static_cast<int>(c[cCdOp].asInteger());
    s.cdFaixaHora = static_cast<int>(c[cCdFaixaHora].asInteger());
    s.dsFaixaHora = c[cDsFaixaHora].asString();
    s.flTipoPesq = static_cast<qint16>(c[cFlTipoPesq].asInteger());
    s.vlQtMinRefPessoais = static_cast<qint16>(c[cVlQtMinRefPessoais].asInteger());
    s.tlRefPessoaisPositivas = static_cast<qint16>(c[cTlRefPessoaisPositivas].asInteger());
    // Enough positive references make a request with refusals concludable as approved.
    if (s.stSolPesq == 5 && s.vlQtMinRefPessoais > 0 && s.tlRefPessoaisPositivas >= s.vlQtMinRefPessoais)
        s.stSolPesq = 4;
    s.dsStSolPesq = textoStSolPesq(s.stSolPesq);
    return s;
}

bool doProprietario(int tipo) {
    return tipo == 1 || tipo == 2 || tipo == 6;
}
bool doVeiculo(int tipo) {
    return tipo == 3 || tipo == 4;
}

int imagemPesquisa(int status, bool minha) {
    switch (status) {
    case 0:
        return imagem::pesquisaLivre;
    case 1:
        return minha ? imagem::pesquisaMinha : imagem::pesquisaOutro;
    case 2:
        return imagem::pesquisaAprovada;
    case 3:
        return imagem::pesquisaNaoIndicada;
    default:
        return imagem::nenhuma;
    }
}

TDadosPesq lePesquisa(const Colunas<totalColunasPesq>& c, const TDadosSolic& s, int operador) {
    TDadosPesq p;
    p.TpPesq = static_cast<int>(c[pTpPesq].asInteger());
    const bool veiculoComDono = !s.dsNomePropVeic.isEmpty();
    p.flProprietario = doProprietario(p.TpPesq) && s.cdPropVeic != 0;
    p.cdAlvo = p.flProprietario ? s.cdPropVeic : s.cdAlvo;
    if (doVeiculo(p.TpPesq))
        p.dsAlvo = s.dsAlvo;
    else
        p.dsAlvo = veiculoComDono ? s.dsNomePropVeic : s.dsAlvo;
    p.cdPesq = static_cast<int>(c[pCdPesq].asInteger());
    p.cdSolPesq = s.cdSolPesq;
    p.cdPAS = s.cdPAS;
    p.dsPAS = s.dsPAS;
    p.dsTpPesq = textoTpPesq(p.TpPesq);
    p.stPesq = static_cast<int>(c[pStPesq].asInteger());
    p.cdOpAtual = static_cast<int>(c[pCdOpAtual].asInteger());
    p.dsStPesq = textoStPesq(p.stPesq, p.cdOpAtual == operador);
    p.dsNomeAcesso = c[pDsNomeAcesso].asString();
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

NoArvore* filhoComTexto(NoArvore& pai, const QString& texto) {
    for (const auto& filho : pai.filhos)
        if (filho->texto == texto)
            return filho.get();
    return nullptr;
}

} // namespace

QString listaDeFaixas(const std::vector<QString>& codigos) {
    QString lista;
    for (const QString& codigo : codigos)
        lista += "|" + codigo.trimmed();
    return lista + "|";
}

QString sqlContaFaixa(const QString& codigoFaixa, int tipo, const QString& condicao) {
    QString sql = "SELECT count(*) qtPesquisas FROM SOLICITACAOPESQUISA SP (NOLOCK) ";
    if (condicao.contains("pfj."))
        sql += "LEFT JOIN VEICULO V (NOLOCK) ON V.CDVEIC = SP.CDVEIC LEFT JOIN CADASTROPFJ P (NOLOCK) ON "
               "SP.CDPROPVEIC = P.CDPFJ LEFT JOIN CADASTROPFJ PFJ (NOLOCK) ON SP.CDPFJ = pfj.CDPFJ ";
    return sql + "WHERE NOT (SP.STSOLPESQ IN (6, 7, 8)) AND " +
           "dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, isNull(sp.fltipopesq, 2)) = " + codigoFaixa +
           " " + "AND isNull(sp.fltipopesq, 2) = " + QString::number(tipo) + " " + condicao;
}

CarregadorArvore::CarregadorArvore(TDmPesquisasNew& dm, ArvoreSolicitacoes& arvore, ProgressoCarga& progresso,
                                   int operador)
    : dm_(dm), arvore_(arvore), progresso_(progresso), operador_(operador) {}

void CarregadorArvore::carrega(const CriteriosFiltro& criterios, const QString& condicao,
                               QString& listaFaixas) {
    faixaExpirando_ = false;
    db::Query& pas = dm_.qryPAS();
    pas.close();
    pas.open();
    std::vector<LinhaFaixa> faixas;
    for (pas.first(); !pas.eof(); pas.next())
        faixas.push_back({static_cast<int>(pas.field("flOrderBy").asInteger()),
                          static_cast<int>(pas.field("fltipopesq").asInteger()),
                          pas.field("cdFaixaHora").value(), pas.field("dsFaixaHora").asString()});
    if (listaFaixas.isEmpty()) {
        std::vector<QString> codigos;
        for (const LinhaFaixa& faixa : faixas)
            codigos.push_back(faixa.codigo.toString());
        listaFaixas = listaDeFaixas(codigos);
    }
    progresso_.inicia(100);
    const LinhaFaixa* ultima = nullptr;
    for (const LinhaFaixa& faixa : faixas) {
        if (pulaFaixa(criterios, faixa, ultima, listaFaixas) || contaSolicitacoes(faixa, condicao) == 0)
            continue;
        ultima = &faixa;
        TDadosSint sint{faixa.caption, sintFaixa, {}, faixa.codigo.toInt(), faixa.flOrderBy};
        const int indiceImagem =
            faixa.flOrderBy >= 0 && faixa.flOrderBy <= 5 ? imagem::faixa[faixa.flOrderBy] : imagem::nenhuma;
        NoArvore* noFaixa = arvore_.adiciona(nullptr, faixa.caption, {sint, indiceImagem});
        if (sint.cdFaixaHora == 13)
            faixaExpirando_ = true;
        if (criterios.exibePessoas)
            carregaFamilia(*noFaixa, faixa, true);
        if (criterios.exibeVeiculos)
            carregaFamilia(*noFaixa, faixa, false);
    }
}

bool pulaFaixa(const CriteriosFiltro& c, const LinhaFaixa& f, const LinhaFaixa* ultima,
               const QString& listaFaixas) {
    const auto eh = [&](int ordem, int tipo) { return f.flOrderBy == ordem && f.tipo == tipo; };
    if ((!c.pesqExpirados && eh(0, 2)) || (!c.pesqExpressa && eh(1, 1)) || (!c.pesqNormal && eh(2, 2)) ||
        (!c.pesqExpiradosVal && eh(0, 4)) || (!c.pesqExpressaVal && eh(3, 3)) ||
        (!c.pesqNormalVal && eh(4, 4)))
        return true;
    if (ultima && ultima->codigo == f.codigo && ultima->tipo == f.tipo)
        return true;
    if (f.codigo.isNull() || !f.codigo.isValid())
        return true;
    return !listaFaixas.contains("|" + f.codigo.toString().trimmed() + "|");
}

qint64 CarregadorArvore::contaSolicitacoes(const LinhaFaixa& faixa, const QString& condicao) {
    db::Query& conta = dm_.qryCountPesqFaixa();
    conta.setText(sqlContaFaixa(faixa.codigo.toString(), faixa.tipo, condicao));
    conta.open();
    return conta.isEmpty() ? 0 : conta.field(0).asInteger();
}

void CarregadorArvore::carregaFamilia(NoArvore& noFaixa, const LinhaFaixa& faixa, bool pessoas) {
    db::Query& solicitacoes = dm_.qrySolicitacoes();
    solicitacoes.close();
    solicitacoes.setParam("PFJ", pessoas);
    solicitacoes.setParam("FaixaHora", faixa.codigo.toInt());
    solicitacoes.setParam("TipoPesq", faixa.tipo);
    solicitacoes.open();
    progresso_.inicia(static_cast<int>(solicitacoes.recordCount()));
    const QString texto = "Faixa " + faixa.caption + (pessoas ? " (Pessoas)" : " (Veículos)") + "...";
    const Colunas<totalColunasSolic> colunas(solicitacoes, nomesSolic);
    for (solicitacoes.first(); !solicitacoes.eof(); solicitacoes.next()) {
        progresso_.avanca(texto);
        carregaPesquisas(adicionaSolicitacao(noFaixa, leSolicitacao(colunas)));
    }
}

NoArvore& CarregadorArvore::grupo(NoArvore& noFaixa, const TDadosSolic& solic) {
    const bool veiculo = !solic.dsNomePropVeic.isEmpty();
    const QString texto = veiculo ? "Veículos" : "Pessoas";
    NoArvore* grupo = filhoComTexto(noFaixa, texto);
    if (!grupo) {
        TDadosSint sint{texto, veiculo ? sintVeiculos : sintPessoas, solic.DhSolPesq, 0, solic.flTipoPesq};
        grupo = arvore_.adiciona(&noFaixa, texto, {sint, veiculo ? imagem::veiculos : imagem::pessoas});
    }
    TDadosSint* sint = grupo->sint();
    if (sint->dhMaisAntiga >= solic.DhSolPesq)
        sint->dhMaisAntiga = solic.DhSolPesq;
    return *grupo;
}

NoArvore& CarregadorArvore::adicionaSolicitacao(NoArvore& noFaixa, const TDadosSolic& solic) {
    const int indiceImagem = imagemSolicitacao(solic.stSolPesq);
    return *arvore_.adiciona(&grupo(noFaixa, solic), solic.dsAlvo, {solic, indiceImagem});
}

void CarregadorArvore::carregaPesquisas(NoArvore& noSolic) {
    const TDadosSolic& solic = *noSolic.solic();
    db::Query& pesquisas = dm_.qryPesquisas();
    pesquisas.close();
    pesquisas.setParam("cdSolPesq", solic.cdSolPesq);
    pesquisas.open();
    const Colunas<totalColunasPesq> colunas(pesquisas, nomesPesq);
    for (pesquisas.first(); !pesquisas.eof(); pesquisas.next()) {
        TDadosPesq pesq = lePesquisa(colunas, solic, operador_);
        const int indiceImagem = imagemPesquisa(pesq.stPesq, pesq.cdOpAtual == operador_);
        const QString texto = pesq.dsTpPesq;
        arvore_.adiciona(&paiDoItem(noSolic, pesq.TpPesq), texto, {std::move(pesq), indiceImagem});
    }
}

NoArvore& CarregadorArvore::paiDoItem(NoArvore& noSolic, int tipo) {
    const bool veiculo = !noSolic.solic()->dsNomePropVeic.isEmpty();
    if (!veiculo || !(doProprietario(tipo) || doVeiculo(tipo)))
        return noSolic;
    const bool dono = doProprietario(tipo);
    const QString texto = dono ? "Proprietário" : "Detran";
    if (NoArvore* sub = filhoComTexto(noSolic, texto))
        return *sub;
    TDadosSint sint{texto, dono ? sintProprietario : sintDetran, {}, 0, 0};
    return *arvore_.adiciona(&noSolic, texto, {sint, dono ? imagem::proprietario : imagem::detran});
}

} // namespace quiral
