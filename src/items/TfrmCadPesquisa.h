#pragma once

#include "db/DataSet.h"
#include "dialogs/RecursosJanelaItem.h"
#include "platform/MessageBoxes.h"

#include <QDialog>
#include <memory>

class QLabel;
class QTabWidget;
class QTableView;

namespace quiral {

class LigacaoCampos;
class TabelaAcoes;

namespace db {
class DataSetModel;
}

// The frame every item registration window shares: the toolbar with its actions and keys, the
// page of this item's entries and the page of earlier findings, the save question before the
// entries move, before the window closes and before a conclusion, the stamping of each entry
// on post, delete, conclude through the item conclusion dialog, and the two ways of opening
// (from the queue; from a consultation window, with or without the rights to edit and delete).
// A kind supplies its statements, its boxes, its validations and key, and its own rules through
// the hooks below.
class TfrmCadPesquisa : public QDialog {
    Q_OBJECT
public:
    TfrmCadPesquisa(RecursosJanelaItem recursos, QWidget* parent = nullptr);
    ~TfrmCadPesquisa() override;

    // The initialisation routine: the item, its subject, its entries and its history.
    void inicializa(int cdPesq);
    // Opened from a consultation window: no Concluir; editing and Excluir by the operator's rights.
    void abreDaConsulta(bool podeEditar, bool podeExcluir);
    int cdPesq() const { return cdPesq_; }

    void done(int resultado) override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

    // What a kind tells the frame when it is made.
    struct Forma {
        QString legenda;
        QString cabecalho;
        QString paginaEntradas = "Informações Coletadas";
        QString paginaHistorico = "Histórico de Pesquisas";
        // Shortcuts on the toolbar and Esc closing the window.
        bool atalhos = true;
        Botoes botoesPergunta = Botao::Sim | Botao::Nao | Botao::Cancelar;
        // "Não" to the save question lets what asked go on; where false it stops it and the
        // pending change stays for a later Salvar.
        bool naoSegue = true;
        // Closing with a pending entry asks the save question.
        bool perguntaAoFechar = true;
        // Without it the navigation, Novo and Excluir stay disabled for good.
        bool navegacao = true;
    };

    // Builds the window: the kind's entry form (under the entry grid) and its history page.
    void monta(const Forma& forma, QWidget* formulario, QWidget* historico);

    db::DataSet& entradas() { return *entradas_; }
    const db::DataSet& entradas() const { return *entradas_; }
    db::DataSetModel& modeloEntradas() { return *modelo_; }
    QTableView& gradeEntradas() { return *grade_; }
    LigacaoCampos& campos() { return *campos_; }
    const RecursosJanelaItem& recursos() const { return r_; }
    bool editando() const;
    // A required-field message, in a plain box titled with the program's name.
    void avisa(const QString& texto);
    // Updates the toolbar's state (after the kind changes what its rules read).
    void atualizaAcoes();

    // The item's subject and everything the kind shows; runs at the initialisation.
    virtual void abre() = 0;
    // Reads the entries again after the save question (the kind keeps its place or not); an entry
    // still being edited there was answered No where No keeps it.
    virtual void recarrega() = 0;
    // Required fields; a failure shows the kind's message and stores nothing.
    virtual bool valida() = 0;
    // On insert: the key, the owning item, the subject and the insert dates.
    virtual void carimbaInsercao() = 0;
    // On every post, after the common stamping (dtAlter, CdOp).
    virtual void carimbaSempre() {}
    // After the save question stored the entry (inserida: it was a new one).
    virtual void gravada(bool inserida) { Q_UNUSED(inserida); }
    virtual QString macroCadastro() const = 0;
    // Concluir's rule; by default the list must have entries.
    virtual bool podeConcluir() const;
    // Personal references conclude with an empty list, in the dialog's reference mode.
    virtual bool concluiComListaVazia() const { return false; }
    virtual bool modoReferenciasPessoais() const { return false; }
    // Asks before a delete ("Excluir o registro atual?"); the personal references do not.
    virtual bool perguntaAntesDeExcluir() const { return true; }
    // Runs before the row is deleted; throwing keeps the entry.
    virtual void antesDeExcluir() {}
    virtual void depoisDeExcluir() {}
    // Novo and Excluir while browsing, Salvar while editing.
    virtual void estadoMudou() {}
    // A kind with a detail list of its own: Salvar also stores a pending detail row.
    virtual bool detalheEmEdicao() const { return false; }
    // While the operator works in the detail list, Novo and Excluir are not the entries'.
    virtual bool noDetalhe() const { return false; }
    virtual void salvar();
    // Opened from a consultation window: what the operator may edit is known.
    virtual void edicaoDefinida(bool podeEditar) { Q_UNUSED(podeEditar); }
    // The save question; false when the operator cancelled (or the entry could not be saved).
    bool perguntaSalvar();
    // The answer Yes to the save question; by default the pending entry is posted. False when
    // nothing could be saved.
    virtual bool gravaPendente();
    // Moving away from a changed entry asks the save question; without it the entry is saved
    // without a question.
    virtual bool perguntaAoMover() const { return true; }
    // After the conclusion dialog closed, whatever its answer.
    virtual void depoisDeConcluir() {}

private:
    QWidget* criaBarra(bool atalhos);
    void ligaEntradas();
    void antesDeRolar(bool& recusa);
    void antesDeGravar(bool& recusa);
    bool gravaAoMover();
    void novo();
    void excluir();
    void concluir();
    // A database error on the way: shown, and the window carries on.
    template <typename Acao> void protege(Acao acao);

    RecursosJanelaItem r_;
    int cdPesq_ = 0;
    Botoes botoesPergunta_ = Botao::Sim | Botao::Nao | Botao::Cancelar;
    std::unique_ptr<db::DataSet> entradas_;
    db::DataSetModel* modelo_ = nullptr;
    QTableView* grade_ = nullptr;
    std::unique_ptr<LigacaoCampos> campos_;
    TabelaAcoes* acoes_ = nullptr;
    bool perguntando_ = false;
    bool escFecha_ = true;
    bool naoSegue_ = true;
    bool perguntaAoFechar_ = true;
    bool navegacao_ = true;
    bool daConsulta_ = false;
    bool podeExcluir_ = true;
};

} // namespace quiral
