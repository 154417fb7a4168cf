#pragma once

#include "queue/filter/CriteriosFiltro.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace quiral {

class ArvoreSolicitacoes;
class MessageBoxes;
class ProgressoCarga;
class TDmPesquisasNew;
struct NoArvore;

// The remembered selection across a reload: 0 none, 1 a request by its target, 2 an item by code.
struct TItemSelecionado {
    int tipo = 0;
    int cdPesq = -1;
    QString dsAlvo;
};

// What the queue session asks of the window around the tree.
class VistaFila {
public:
    virtual ~VistaFila() = default;
    virtual NoArvore* selecionado() const = 0;
    virtual bool buscaNomePlaca(const QString& texto) = 0;
    virtual NoArvore* buscaPesquisa(int cdPesq) = 0;
    virtual void reduz() = 0;
    // "Filtrar (F10)" has the focus: a reload then forgets the selection and collapses the tree.
    virtual bool filtrarComFoco() const = 0;
    virtual bool conclusaoComFoco() const = 0;
    // The operator chose no band: the filter dialog again.
    virtual void pedeFiltro() = 0;
    // Every load ends with the operator's task list read again.
    virtual void carregaTarefas() = 0;
};

// The queue as the operator filtered it, without widgets: the criteria and what they turn into
// (the condition, the band list), whether a filter is on, the load of the tree with its counters
// and the selection that survives a reload. The window shows what the signals tell.
class SessaoFila : public QObject {
    Q_OBJECT
public:
    SessaoFila(TDmPesquisasNew& dm, ArvoreSolicitacoes& arvore, VistaFila& vista, ProgressoCarga& progresso,
               MessageBoxes& caixas, int operador, QObject* parent = nullptr);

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
