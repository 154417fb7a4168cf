/*
 * Chooses the font colour of band, group and request nodes from how long their requests have
 * waited. The timing comes from the server and workstation clocks and the express band table in
 * ContextoCores. Requests use their own date and type, groups use their earliest date, and bands
 * use the older of their two groups' dates once either group is recent. A validated band, then
 * selection, then an inactive filter override the deadline colour, in that order.
 */
#include "queue/tree/CoresArvore.h"

#include "queue/tree/ArvoreSolicitacoes.h"

namespace quiral {

namespace {

// Requests sit at depth 2; deeper nodes get no colour.
constexpr int nivelSolicitacao = 2;

// Dates at or before the system's day zero count as none.
bool positivo(const QDateTime& momento) {
    return momento.isValid() && momento > QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

const TDadosSint* grupo(const NoArvore* no, quint8 tpSint) {
    const TDadosSint* sint = no ? no->sint() : nullptr;
    // Null when the node is missing or is a synthetic node of another kind.
    return sint && sint->tpSint == tpSint ? sint : nullptr;
}

QDateTime maisAntigaDe(const TDadosSint* sint) {
    return sint && positivo(sint->dhMaisAntiga) ? sint->dhMaisAntiga : QDateTime();
}

// The oldest moments of the band's "Pessoas" group (first child) and "Veículos" group.
std::pair<QDateTime, QDateTime> maisAntigasDaFaixa(const NoArvore& faixa) {
    if (!faixa.temFilhos())
        return {};
    const NoArvore* primeiro = faixa.filhos.front().get();
    const NoArvore* ultimo = faixa.filhos.back().get();
    const TDadosSint* pessoas = grupo(primeiro, sintPessoas);
    // When the first child is not "Pessoas", it is checked as "Veículos". So a band holding only a
    // "Veículos" group yields (none, its date), and one holding only "Pessoas" yields (its date,
    // none).
    const TDadosSint* veiculos = pessoas ? grupo(ultimo, sintVeiculos) : grupo(primeiro, sintVeiculos);
    return {maisAntigaDe(pessoas), maisAntigaDe(veiculos)};
}

bool recente(const QDateTime& momento, const ContextoCores& contexto) {
    // Compares CalculaHora's text with "02:00:00" as text; an invalid moment never counts as
    // recent.
    return momento.isValid() && CalculaHora(momento, contexto.agoraServidor) < QLatin1String("02:00:00");
}

QColor corDaFaixa(const NoArvore& faixa, const TDadosSint& dados, const ContextoCores& contexto) {
    const auto [pessoas, veiculos] = maisAntigasDaFaixa(faixa);
    if (!recente(pessoas, contexto) && !recente(veiculos, contexto))
        return faixa.temFilhos() ? corPrazo::vermelho : corPrazo::preto;
    const QDateTime maisAntiga =
        !pessoas.isValid() ? veiculos : (!veiculos.isValid() ? pessoas : qMin(pessoas, veiculos));
    return FiltraCor(dados.flOrdem, maisAntiga, contexto.agoraServidor, contexto.agoraEstacao,
                     contexto.faixas);
}

QColor corDoSintetico(const NoArvore& no, const TDadosSint& dados, const ContextoCores& contexto) {
    switch (dados.tpSint) {
    case sintFaixa:
        return corDaFaixa(no, dados, contexto);
    case sintPessoas:
    case sintVeiculos:
        return FiltraCor(dados.flOrdem, dados.dhMaisAntiga, contexto.agoraServidor, contexto.agoraEstacao,
                         contexto.faixas);
    default:
        return corPrazo::preto;
    }
}

QColor corDoPrazo(const NoArvore& no, const ContextoCores& contexto) {
    if (const TDadosSolic* solic = no.solic())
        return FiltraCor(solic->flTipoPesq, solic->DhSolPesq, contexto.agoraServidor, contexto.agoraEstacao,
                         contexto.faixas);
    if (const TDadosSint* sint = no.sint())
        return corDoSintetico(no, *sint, contexto);
    return corPrazo::preto;
}

// The band a node of level 0 to 2 belongs to.
const NoArvore& faixaDe(const NoArvore& no) {
    const NoArvore* faixa = &no;
    while (faixa->pai)
        faixa = faixa->pai;
    return *faixa;
}

bool validada(const NoArvore& no) {
    // Upper-casing makes the match case-insensitive, so a band titled "Validados" counts.
    return faixaDe(no).texto.toUpper().contains("VALIDADO");
}

} // namespace

std::optional<QColor> CorFonteNo(const NoArvore& no, bool filtroAtivo, bool selecionado,
                                 const ContextoCores& contexto) {
    if (no.nivel() > nivelSolicitacao)
        return std::nullopt;
    // The validated check comes before selection, so a selected node in such a band stays black.
    if (validada(no))
        return corPrazo::preto;
    if (selecionado)
        return corPrazo::branco;
    return filtroAtivo ? corDoPrazo(no, contexto) : corPrazo::preto;
}

} // namespace quiral
