#pragma once

#include "items/TfrmCadPesquisa.h"

#include <QHash>

class QComboBox;

namespace quiral {

class HistoricoComercial;
class PainelDocumentos;

// Commercial references: one entry per credit restriction found (its kind, the body that
// reported it), the restriction documents of each entry below it, and the subject's earlier
// commercial findings. Each saved entry is replicated by the database.
class TfrmCadRefComNew : public TfrmCadPesquisa {
    Q_OBJECT
public:
    explicit TfrmCadRefComNew(RecursosJanelaItem recursos, QWidget* parent = nullptr);
    ~TfrmCadRefComNew() override;

protected:
    void abre() override;
    void recarrega() override;
    void antesDeExcluir() override;
    void estadoMudou() override;
    bool noDetalhe() const override { return nosDocumentos_; }
    void edicaoDefinida(bool podeEditar) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* criaFormulario();
    void carregaTipos();
    void tipoEscolhido(int indice);
    QString descricaoTipo(qsizetype linha);
    bool preparaEntrada();
    void documentosMudaram();
    void focoMudou(QWidget* novo);

    HistoricoComercial* historico_ = nullptr;
    PainelDocumentos* documentos_ = nullptr;
    QComboBox* cmbTpRestr_ = nullptr;
    QHash<int, QString> tiposAntigos_;
    bool nosDocumentos_ = false;
};

} // namespace quiral
