#pragma once

#include "queue/tree/CarregadorArvore.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QLayout;
class QProgressBar;

namespace quiral {

namespace db {
class Field;
class Query;
} // namespace db
class TDmPesquisasNew;
struct NoArvore;

// The notebook ntHora: what was already researched on the target of the selected request, the
// room for the plate and CPF status lookups, and the load progress that the main window drives.
class ResumoAlvo : public QWidget, public ProgressoCarga {
    Q_OBJECT
public:
    explicit ResumoAlvo(TDmPesquisasNew& dm, QWidget* parent = nullptr);

    // Request nodes only; any other node leaves the summary as it was.
    void FiltrarPesquisas(const NoArvore& no);

    // The load progress ("Andamento da carga de Solicitações" and its bar), hidden except while loading.
    void mostra(bool visivel) override;
    void inicia(int maximo) override;
    void avanca(const QString& texto) override;

    QWidget* pnlConsultaStatus() const { return pnlConsultaStatus_; }
    const db::Query& qryBuscaInfPesquisas() const { return *qryBuscaInfPesquisas_; }

private:
    // One line of the summary: its caption, the procedure's text and today's count.
    struct Linha {
        QLabel* titulo;
        QLabel* texto;
        QLabel* hoje;
    };

    QWidget* criaPagina();
    QLayout* criaLinhas(QWidget* pagina);
    QLayout* criaDatas(QWidget* pagina);
    Linha criaLinha(const QString& nome, const QString& titulo, QWidget* pai);
    void mostraResultado(bool veiculo);
    static void preencheLinha(const Linha& linha, bool visivel, const db::Field& texto,
                              const db::Field& hoje);

    TDmPesquisasNew& dm_;
    db::Query* qryBuscaInfPesquisas_;
    QLabel* lblPesquisa_ = nullptr;
    QLabel* lblSegPesquisa_ = nullptr;
    Linha pessoa_{};
    Linha proprietario_{};
    Linha veiculo_{};
    QLabel* lblUltPesqPF_ = nullptr;
    QLabel* lblUltPesqVeic_ = nullptr;
    QWidget* pnlConsultaStatus_ = nullptr;
    QLabel* lbSolics_ = nullptr;
    QProgressBar* pbSolics_ = nullptr;
    int progresso_ = 0;
    int maximo_ = 100;
    QElapsedTimer exibicaoProgresso_;
    QElapsedTimer entrada_;
};

} // namespace quiral
