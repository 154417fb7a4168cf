/*
 * Builds the request tree from a queue source. For each band that passes the filter, it makes a
 * detached band node, sorts the band's requests into "Pessoas" or "Veículos" groups, hangs each
 * request's items under the request or under "Proprietário"/"Detran" sub-nodes, and attaches the
 * finished band to the model in one step. The source is prepared with the filter condition before
 * bands are read, and progress restarts for each family. Free helpers choose node images, decide
 * which bands to skip and build the band list and the count statement.
 */
#include "queue/tree/CarregadorArvore.h"

#include "db/Query.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/FilaEmLote.h"
#include "session/TDmPesquisasNew.h"

using namespace Qt::Literals::StringLiterals;

namespace quiral {

namespace {

int imagemSolicitacao(int status) {
    // Statuses 0 to 3 map to consecutive images from solicitacaoStatus0, so status 2 gives
    // solicitacaoStatus0 + 2. Status 4 maps to the finished image, and every other value,
    // negatives included, to the negated image.
    if (status >= 0 && status <= 3)
        return imagem::solicitacaoStatus0 + status;
    return status == 4 ? imagem::solicitacaoTerminada : imagem::solicitacaoNegativada;
}

int imagemPesquisa(int status, bool minha) {
    switch (status) {
    case 0:
        return imagem::pesquisaLivre;
    case 1:
        // Only a reserved item splits on whether the current operator holds it.
        return minha ? imagem::pesquisaMinha : imagem::pesquisaOutro;
    case 2:
        return imagem::pesquisaAprovada;
    case 3:
        return imagem::pesquisaNaoIndicada;
    default:
        return imagem::nenhuma;
    }
}

NoArvore* filhoComTexto(NoArvore& pai, const QString& texto) {
    // Linear scan; the first child with exactly that text wins.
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
    // The closing bar keeps every code delimited: {"01 ", "02"} gives "|01|02|", and an empty
    // vector gives "|", which is not empty.
    return lista + "|";
}

QString sqlContaFaixa(const QString& codigoFaixa, int tipo, const QString& condicao) {
    QString sql = "SELECT count(*) qtPesquisas FROM SOLICITACAOPESQUISA SP (NOLOCK) ";
    // The joins are added only when the condition text contains "pfj.", matched case-sensitively.
    if (condicao.contains("pfj."))
        sql += "LEFT JOIN VEICULO V (NOLOCK) ON V.CDVEIC = SP.CDVEIC LEFT JOIN CADASTROPFJ P (NOLOCK) ON "
               "SP.CDPROPVEIC = P.CDPFJ LEFT JOIN CADASTROPFJ PFJ (NOLOCK) ON SP.CDPFJ = pfj.CDPFJ ";
    // The condition is appended verbatim after the type clause, so it must be empty or continue
    // the WHERE clause.
    return sql + "WHERE NOT (SP.STSOLPESQ IN (6, 7, 8)) AND " +
           "dbo.CalculaFaixaHoraPesquisa(sp.dhSolPesq, sp.cdpas, isNull(sp.fltipopesq, 2)) = " + codigoFaixa +
           " " + "AND isNull(sp.fltipopesq, 2) = " + QString::number(tipo) + " " + condicao;
}

CarregadorArvore::CarregadorArvore(TDmPesquisasNew& dm, ArvoreSolicitacoes& arvore, ProgressoCarga& progresso,
                                   int operador)
    : propria_(std::make_unique<FilaEmLote>(dm)), fonte_(*propria_), arvore_(arvore), progresso_(progresso),
      operador_(operador) {}

CarregadorArvore::CarregadorArvore(FonteFila& fonte, ArvoreSolicitacoes& arvore, ProgressoCarga& progresso,
                                   int operador)
    : fonte_(fonte), arvore_(arvore), progresso_(progresso), operador_(operador) {}

CarregadorArvore::~CarregadorArvore() = default;

void CarregadorArvore::carrega(const CriteriosFiltro& criterios, const QString& condicao,
                               QString& listaFaixas) {
    // Reset on each load, so the flag reflects only the bands of this call.
    faixaExpirando_ = false;
    fonte_.prepara(condicao);
    const std::vector<LinhaFaixa> faixas = fonte_.faixas();
    // An empty list means all bands. It is filled with every code read, so pulaFaixa's list check
    // passes for any band with a code, and the caller gets the filled list back.
    if (listaFaixas.isEmpty()) {
        std::vector<QString> codigos;
        for (const LinhaFaixa& faixa : faixas)
            codigos.push_back(faixa.codigo.toString());
        listaFaixas = listaDeFaixas(codigos);
    }
    progresso_.inicia(100);
    // Tracks the last band actually loaded, not the last one seen, so only a repeat of a loaded
    // band's code and type is skipped.
    const LinhaFaixa* ultima = nullptr;
    for (const LinhaFaixa& faixa : faixas) {
        // pulaFaixa runs first, so the source is not asked about requests of a band already
        // excluded.
        if (pulaFaixa(criterios, faixa, ultima, listaFaixas) || !fonte_.temSolicitacoes(faixa))
            continue;
        ultima = &faixa;
        TDadosSint sint{faixa.caption, sintFaixa, {}, faixa.codigo.toInt(), faixa.flOrderBy};
        // Orders 0 to 5 index the band images; any other order gets no image.
        const int indiceImagem =
            faixa.flOrderBy >= 0 && faixa.flOrderBy <= 5 ? imagem::faixa[faixa.flOrderBy] : imagem::nenhuma;
        std::unique_ptr<NoArvore> noFaixa = ArvoreSolicitacoes::novoNo(faixa.caption, {sint, indiceImagem});
        if (sint.cdFaixaHora == 13)
            faixaExpirando_ = true;
        // Groups keep the order in which they are created, and people are loaded before vehicles.
        if (criterios.exibePessoas)
            carregaFamilia(*noFaixa, faixa, true);
        if (criterios.exibeVeiculos)
            carregaFamilia(*noFaixa, faixa, false);
        arvore_.anexa(std::move(noFaixa));
    }
}

bool pulaFaixa(const CriteriosFiltro& c, const LinhaFaixa& f, const LinhaFaixa* ultima,
               const QString& listaFaixas) {
    const auto eh = [&](int ordem, int tipo) { return f.flOrderBy == ordem && f.tipo == tipo; };
    // Each flag excludes one (order, type) pair. With pesqNormal false, a band of order 2 and type
    // 2 is skipped, while order 2 with type 1 still loads.
    if ((!c.pesqExpirados && eh(0, 2)) || (!c.pesqExpressa && eh(1, 1)) || (!c.pesqNormal && eh(2, 2)) ||
        (!c.pesqExpiradosVal && eh(0, 4)) || (!c.pesqExpressaVal && eh(3, 3)) ||
        (!c.pesqNormalVal && eh(4, 4)))
        return true;
    if (ultima && ultima->codigo == f.codigo && ultima->tipo == f.tipo)
        return true;
    // A band whose code is null or invalid cannot be matched in the list.
    if (f.codigo.isNull() || !f.codigo.isValid())
        return true;
    // Codes are trimmed and matched between bars: the code " 02" becomes "|02|", which is found in
    // "|01|02|", so the band is kept.
    return !listaFaixas.contains("|" + f.codigo.toString().trimmed() + "|");
}

void CarregadorArvore::carregaFamilia(NoArvore& noFaixa, const LinhaFaixa& faixa, bool pessoas) {
    const std::vector<TDadosSolic>& solicitacoes = fonte_.solicitacoes(faixa, pessoas);
    // Progress restarts at each family's request count, replacing the 100 set by carrega.
    progresso_.inicia(static_cast<int>(solicitacoes.size()));
    const QString texto = "Faixa " + faixa.caption + (pessoas ? " (Pessoas)" : " (Veículos)") + "...";
    for (const TDadosSolic& solic : solicitacoes) {
        progresso_.avanca(texto);
        carregaPesquisas(adicionaSolicitacao(noFaixa, solic));
    }
}

NoArvore& CarregadorArvore::grupo(NoArvore& noFaixa, const TDadosSolic& solic) {
    static const QString veiculos = u"Veículos"_s;
    static const QString pessoas = u"Pessoas"_s;
    // The group follows the request's owner name, not the family being loaded: any request with a
    // non-empty dsNomePropVeic goes under "Veículos".
    const bool veiculo = !solic.dsNomePropVeic.isEmpty();
    const QString& texto = veiculo ? veiculos : pessoas;
    NoArvore* grupo = filhoComTexto(noFaixa, texto);
    if (!grupo) {
        // A new group starts with its first request's date.
        TDadosSint sint{texto, veiculo ? sintVeiculos : sintPessoas, solic.DhSolPesq, 0, solic.flTipoPesq};
        grupo = ArvoreSolicitacoes::adicionaSolto(noFaixa, texto,
                                                  {sint, veiculo ? imagem::veiculos : imagem::pessoas});
    }
    TDadosSint* sint = grupo->sint();
    // Keeps the group's earliest request date, which the colour code reads.
    if (sint->dhMaisAntiga >= solic.DhSolPesq)
        sint->dhMaisAntiga = solic.DhSolPesq;
    return *grupo;
}

NoArvore& CarregadorArvore::adicionaSolicitacao(NoArvore& noFaixa, const TDadosSolic& solic) {
    const int indiceImagem = imagemSolicitacao(solic.stSolPesq);
    // The request node is titled with dsAlvo, and its image follows stSolPesq.
    return *ArvoreSolicitacoes::adicionaSolto(grupo(noFaixa, solic), solic.dsAlvo, {solic, indiceImagem});
}

void CarregadorArvore::carregaPesquisas(NoArvore& noSolic) {
    const TDadosSolic& solic = *noSolic.solic();
    const std::span<const LinhaPesquisa> linhas = fonte_.pesquisas(solic.cdSolPesq);
    // Room for all at once: most requests hold their items themselves.
    noSolic.filhos.reserve(linhas.size());
    for (const LinhaPesquisa& linha : linhas) {
        TDadosPesq pesq = dadosPesquisa(linha, solic, operador_);
        const int indiceImagem = imagemPesquisa(pesq.stPesq, pesq.cdOpAtual == operador_);
        // The text is copied before pesq is moved into the node data. Argument evaluation order is
        // unspecified, so passing the member directly could read a moved-from string.
        const QString texto = pesq.dsTpPesq;
        ArvoreSolicitacoes::adicionaSolto(paiDoItem(noSolic, pesq.TpPesq), texto,
                                          {std::move(pesq), indiceImagem});
    }
}

NoArvore& CarregadorArvore::paiDoItem(NoArvore& noSolic, int tipo) {
    const bool veiculo = !noSolic.solic()->dsNomePropVeic.isEmpty();
    // Items of person requests, and items of vehicle requests that are neither owner nor vehicle
    // types, sit directly under the request.
    if (!veiculo || !(doProprietario(tipo) || doVeiculo(tipo)))
        return noSolic;
    static const QString proprietario = u"Proprietário"_s;
    static const QString detran = u"Detran"_s;
    // A type that counts as both owner and vehicle goes under "Proprietário".
    const bool dono = doProprietario(tipo);
    const QString& texto = dono ? proprietario : detran;
    // Sub-nodes are created on first use and reused afterwards.
    if (NoArvore* sub = filhoComTexto(noSolic, texto))
        return *sub;
    TDadosSint sint{texto, dono ? sintProprietario : sintDetran, {}, 0, 0};
    return *ArvoreSolicitacoes::adicionaSolto(noSolic, texto,
                                              {sint, dono ? imagem::proprietario : imagem::detran});
}

} // namespace quiral
