#pragma once

#include <QDialog>

class QTabWidget;

namespace quiral {

class UserRegistry;

// The suite's version history, one page per module. Closing it records the version seen.
class TfrmHistoricoVersoes : public QDialog {
    Q_OBJECT
public:
    static constexpr int paginaPesquisa = 4;

    explicit TfrmHistoricoVersoes(const UserRegistry& registro, QWidget* parent = nullptr);

    void defineVersao(const QString& versao) { versao_ = versao; }
    void defineSecao(const QString& secao) { secao_ = secao; }
    // Leaves only the research module's page, as the research operators see it.
    void mostraSomentePesquisa();

    void done(int resultado) override;

private:
    const UserRegistry& registro_;
    QTabWidget* pcHistoricoVersoes_;
    QString versao_;
    QString secao_;
};

} // namespace quiral
