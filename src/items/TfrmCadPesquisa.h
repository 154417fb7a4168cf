#pragma once

#include "db/DataSet.h"
#include "dialogs/RecursosJanelaItem.h"
#include "items/EdicaoEntradas.h"
#include "session/TiposPesquisa.h"

#include <QDialog>
#include <functional>
#include <memory>

class QTableView;

namespace quiral {

class LigacaoCampos;
class TabelaAcoes;

namespace db {
class DataSetModel;
}

// The frame every item registration window shares: the toolbar with its actions and keys, the
// page of this item's entries and the page of earlier findings, the editing of the entries (the
// save question before they move, before the window closes and before a conclusion), delete,
// conclude through the item conclusion dialog, and the two ways of opening (from the queue; from
// a consultation window, with or without the rights to edit and delete). The caption, whom the
// entries are about and what Cadastro opens come from the kind's row; a kind describes the rest of
// itself in a Forma and adds only what is its own.
class TfrmCadPesquisa : public QDialog {
    Q_OBJECT
public:
    TfrmCadPesquisa(RecursosJanelaItem recursos, TipoPesquisa tipo, QWidget* parent = nullptr);
    ~TfrmCadPesquisa() override;

    // The initialisation routine: the item, its subject, its entries and its history.
    void inicializa(int cdPesq);
    // Opened from a consultation window: no Concluir; editing and Excluir by the operator's rights.
    void abreDaConsulta(bool podeEditar, bool podeExcluir);
    int cdPesq() const { return cdPesq_; }

    void done(int resultado) override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

    // A column the grid of entries shows: its caption and its width in characters (a floor).
    struct ColunaEntrada {
        QString nome;
        QString titulo;
        int caracteres = 0;
    };

    // What a kind tells the frame when it is made.
    struct Forma {
        QString cabecalho;
        QString paginaEntradas = "Informações Coletadas";
        QString paginaHistorico = "Histórico de Pesquisas";
        // Shortcuts on the toolbar and Esc closing the window.
        bool atalhos = true;
        // Without it the navigation, Novo and Excluir stay disabled for good.
        bool navegacao = true;
        // Personal references: Concluir with an empty list, the dialog in its reference mode.
        bool modoReferenciasPessoais = false;
        bool perguntaAntesDeExcluir = true;
        bool recarregaAposExcluir = false;
        // After the save question Excluir waits for a completed save.
        bool excluirAposGravar = false;
        // Every new entry belongs to the item and to the subject, in these columns.
        QString colunaItem;
        QString colunaSujeito;
        RegrasEdicao regras;
        // The columns the grid of entries shows, in their order; the wide one takes what is left.
        std::vector<ColunaEntrada> colunas;
        QString colunaLarga;
    };

    // Builds the window: the kind's entry form (under the entry grid) and its history page.
    void monta(Forma forma, QWidget* formulario, QWidget* historico);

    db::DataSet& entradas() { return *entradas_; }
    const db::DataSet& entradas() const { return *entradas_; }
    EdicaoEntradas& edicao() { return *edicao_; }
    db::DataSetModel& modeloEntradas() { return *modelo_; }
    QTableView& gradeEntradas() { return *grade_; }
    LigacaoCampos& campos() { return *campos_; }
    const RecursosJanelaItem& recursos() const { return r_; }
    // The code of whom the entries are about.
    int codigoSujeito() const;
    bool editando() const;
    void avisa(const QString& texto) const;
    // Updates the toolbar's state (after the kind changes what its rules read).
    void atualizaAcoes();
    // A database error on the way: shown, and the window carries on.
    void protege(const std::function<void()>& acao);

    // Everything the kind shows; runs at the initialisation, once the subject is known.
    virtual void abre() = 0;
    // Reads the entries again after the save question; by default the cursor goes to the first.
    virtual void recarrega();
    // Concluir's rule; by default the list must have entries.
    virtual bool podeConcluir() const;
    // Runs before the row is deleted; throwing keeps the entry.
    virtual void antesDeExcluir() {}
    virtual void estadoMudou() {}
    // While the operator works in a detail list, Novo and Excluir are not the entries'.
    virtual bool noDetalhe() const { return false; }
    // Opened from a consultation window: what the operator may edit is known.
    virtual void edicaoDefinida(bool podeEditar) { Q_UNUSED(podeEditar); }
    // After the conclusion dialog closed, whatever its answer.
    virtual void depoisDeConcluir() {}

private:
    QWidget* criaBarra(bool atalhos);
    void leSujeito();
    void mostraColunas();
    void respondida(bool gravou);
    void novo();
    void excluir();
    bool excluiComDependentes();
    void concluir();

    RecursosJanelaItem r_;
    const LinhaTipoPesquisa& tipo_;
    Forma forma_;
    int cdPesq_ = 0;
    SujeitoPesquisa sujeito_;
    std::unique_ptr<db::DataSet> entradas_;
    std::unique_ptr<EdicaoEntradas> edicao_;
    db::DataSetModel* modelo_ = nullptr;
    QTableView* grade_ = nullptr;
    std::unique_ptr<LigacaoCampos> campos_;
    TabelaAcoes* acoes_ = nullptr;
    bool daConsulta_ = false;
    bool podeExcluir_ = true;
    bool excluirEspera_ = false;
};

} // namespace quiral
