/*
 * Declares the login dialog whose behaviour is split between the domain code and the action code.
 * The operator first picks a domain, whose connection and alias check must succeed before the
 * access name is enabled, and only then the name and password are checked. The domain state
 * (dominioPronto_, preseleciona_, cdDominio_) is shared by both halves, and a successful login
 * stores the session, sets resultado_ and closes the dialog.
 */
#pragma once

#include "DominiosLogin.h"
#include "widgets/TfrmBase.h"

#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quiral {

struct AppContext;
struct OperadorLogin;
class AmbienteSql;
class Tdm;
class TunidacDM;
namespace db {
class Query;
}

// The login: the working domain first, then the access name and password checked against OP.
// Start-up reads resultado() after it closes: true only after a successful login.
class TfrmLogin : public TfrmBase {
    Q_OBJECT
public:
    TfrmLogin(AppContext& contexto, Tdm& dm, TunidacDM& unidac, AmbienteSql& ambiente,
              QWidget* parent = nullptr);
    ~TfrmLogin() override;

    bool resultado() const { return resultado_; }

    // Esc and closing ask first, as "&Encerra" does.
    void reject() override;
    void done(int resultado) override;

private:
    void criaControles();
    void montaTela();
    void liga();
    QWidget* criaCabecalho();

    void carregaDominios();
    void aplicaDominioLembrado(const QString& lembrado);
    // escolhaDoOperador is false when the code itself selects the remembered domain; such a call
    // goes on only while preseleciona_ is set.
    void cmbDominiosPropertiesChange(bool escolhaDoOperador);
    bool aliasConfere();
    void atualizaHabilitacao();
    void dfNomeAcessoExit();

    void actCarregarExecute();
    void verificaLogin();
    void recusa(const QString& texto, QWidget& foco);
    void concluiLogin(const OperadorLogin& operador);
    void lembraAcesso();
    void pbRetornaClick();
    void pbMudaSenhaClick();
    void trocaSenha();
    void semExcecao(const std::function<void()>& acao);

    AppContext& contexto_;
    Tdm& dm_;
    TunidacDM& unidac_;
    AmbienteSql& ambiente_;
    // Query used by the operator reads and by the password change.
    db::Query* QueryAux_;
    db::Query* ADOqryDominios_;
    // The domain list behind the combo; a combo row index is also an index into it.
    DominiosLogin dominios_;
    // Remembered access names, fed to the name box's completer and written back after a login.
    QStringList logins_;
    bool resultado_ = false;
    // Set by aliasConfere once the chosen domain is connected and its alias found; the name box
    // stays disabled until then.
    bool dominioPronto_ = false;
    // Lets the remembered domain pass the change handler once; cleared when its alias check
    // passes.
    bool preseleciona_ = false;
    // Code of the chosen domain, written into the session by concluiLogin.
    QString cdDominio_;

    QComboBox* cmbDominios_ = nullptr;
    QLineEdit* dfNomeAcesso_ = nullptr;
    QLineEdit* dfSenha_ = nullptr;
    QAction* actCarregar_ = nullptr;
    QPushButton* pbOK_ = nullptr;
    QPushButton* pbMudaSenha_ = nullptr;
    QPushButton* pbRetorna_ = nullptr;
    QLabel* lbModulo1_ = nullptr;
    QLabel* lbModulo2_ = nullptr;
};

} // namespace quiral
