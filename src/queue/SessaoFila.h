#pragma once

#include "queue/filter/CriteriosFiltro.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace quiral {

class ArvoreSolicitacoes;
class MessageBoxes;
class ProgressoCarga;
class SelecaoFila;
class TDmPesquisasNew;
class VistaFila;

// The remembered selection across a reload: 0 none, 1 a request by its target, 2 an item by code.
struct TItemSelecionado {
    int tipo = 0;
    int cdPesq = -1;
    QString dsAlvo;
};

// The queue as the operator filtered it, without widgets: the criteria and what they turn into
// (the condition, the band list), whether a filter is on, the load of the tree with its counters
// and the selection that survives a reload. The window shows what the signals tell.
class SessaoFila : public QObject {
    Q_OBJECT
public:
    SessaoFila(TDmPesquisasNew& dm, ArvoreSolicitacoes& arvore, const SelecaoFila& selecao, VistaFila& vista,
               ProgressoCarga& progresso, MessageBoxes& caixas, int operador, QObject* parent = nullptr);

    bool filtroAtivo() const { return filtroAtivo_; }
    bool carregando() const { return carregando_; }
    // A filter was chosen once: there is something to apply again.
    bool temCriterios() const { return criterios_.exibePessoas || criterios_.exibeVeiculos; }
    const CriteriosFiltro& criterios() const { return criterios_; }
    const QString& condicaoFiltro() const { return condicaoFiltro_; }
    const QString& listaFaixas() const { return listaFaixas_; }
    const QString& listaFaixasExpressas() const { return listaFaixasExpressas_; }
    void defineListaFaixasExpressas(const QString& lista) { listaFaixasExpressas_ = lista; }

    // The filter dialog's answer: its criteria applied, or (cancelled) an empty queue.
    void aplicaCriterios(const CriteriosFiltro& criterios);
    void cancelaFiltro();
    // The filter dialog is about to open: the band list is chosen anew.
    void limpaListaFaixas() { listaFaixas_.clear(); }
    // On: builds the condition and reloads; off: the nodes stay, without deadline colours.
    void AplicarFiltro(bool ativo);
    // Loads the tree with the current statements.
    void Atualizar();
    // F5: the same criteria again, keeping the selection.
    void atualizaMantendoSelecao();
    void SetFocusUltimaPesquisaSelecionada(char fase);

signals:
    void cargaIniciada();
    void cargaConcluida();
    // The filter was turned on or off without a load.
    void filtroMudou();
    void mensagemCarga(const QString& texto);
    void contadoresMudaram(const QStringList& textos);
    void faixaExpirando();
    // The automatic refresh box is unchecked and offered (or not) by the new filter.
    void desabAtualizacaoOferecida(bool visivel);

private:
    void limpaArvore(const QString& mensagem);
    void carregaArvore();
    void carregaFiltrada();
    void contaExibidas();
    void mostraErroCarga(const QString& mensagem);

    TDmPesquisasNew& dm_;
    ArvoreSolicitacoes& arvore_;
    const SelecaoFila& selecao_;
    VistaFila& vista_;
    ProgressoCarga& progresso_;
    MessageBoxes& caixas_;
    int operador_;

    bool filtroAtivo_ = false;
    bool carregando_ = false;
    bool recarregando_ = false;
    CriteriosFiltro criterios_;
    QString condicaoFiltro_;
    QString listaFaixas_;
    QString listaFaixasExpressas_;
    TItemSelecionado itemSelecionado_;
};

} // namespace quiral
