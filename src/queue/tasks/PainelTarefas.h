#pragma once

#include "queue/tasks/DadosTarefa.h"

#include <QList>
#include <QWidget>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QTreeView;

namespace quiral {

class ImagensArvore;
class ListaTarefas;

// The task panel pnlTarefas under the request tree: the operator's open tasks in lvTarefas, the
// buttons that sort them and expand the requests that hold them, and the toggle between a short
// and a tall panel. It knows neither the tree nor the window around it.
class PainelTarefas : public QWidget {
    Q_OBJECT
public:
    static constexpr int alturaReduzida = 35;
    static constexpr int alturaAmpliada = 105;

    PainelTarefas(const ImagensArvore& imagens, const QString& nomeOperador, QWidget* parent = nullptr);

    ListaTarefas& lista() { return *lista_; }
    QTreeView& lvTarefas() { return *lvTarefas_; }
    // The pop-up menu's entries ("Abrir...", "Concluir...", "Cancelar..."), in their order.
    void adicionaAcoes(const QList<QAction*>& acoes);

    std::optional<TDadosTarefa> tarefaSelecionada() const;
    // Selects the row of the task (or of the item) and scrolls it into view; false when none.
    bool selecionaTarefa(int cdTarefa);
    bool selecionaPesquisa(int cdPesq);
    // Removes the selected row and selects the row that takes its index (none after the last row).
    void removeSelecionada();
    // The panel 35 pixels high becomes 105, any other height becomes 35.
    void alternaAltura();

signals:
    // A double click on the list, on a row or not (lvTarefasDblClick).
    void duploClique();
    // btnExpandMyPesqs with "|cdSolPesq|" for every row.
    void expandeMinhasPesquisas(const QString& solicitacoes);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    QWidget* criaCabecalho(const QString& nomeOperador);
    void criaLista(const QString& nomeOperador);
    void ajustaLarguras();
    QToolButton* criaBotaoFigura(const char* nome, const QIcon& figura, const QString& acessivel,
                                 const QString& hint);
    bool selecionaLinha(int linha);
    void atualizaBotoes();
    void mostraPopup(const QPoint& ponto);
    void defineAltura(int altura);
    // The toggle's glyph and the list follow the panel's height.
    void mostraAltura();

    ListaTarefas* lista_;
    QTreeView* lvTarefas_ = nullptr;
    QMenu* pmTarefas_ = nullptr;
    QList<QToolButton*> botoesDaLista_;
    QToolButton* btnAlturaTarefas_ = nullptr;
};

} // namespace quiral
