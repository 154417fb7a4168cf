#include "Programa.h"

#include "RegistroJanelasItens.h"
#include "data/AmbienteSql.h"
#include "data/TraduzErroBanco.h"
#include "db/DbError.h"
#include "login/TfrmLogin.h"
#include "platform/AppContext.h"
#include "queue/TfrmPrincNew.h"
#include "session/FabricaConexoes.h"
#include "session/TDmPesquisasNew.h"
#include "session/Tdm.h"
#include "session/TunidacDM.h"

#include <QApplication>

namespace quiral {

Programa::Programa(AppContext& contexto)
    : contexto_(contexto),
      ambienteSql_(std::make_unique<AmbienteSql>(contexto.platform.boxes, contexto.location,
                                                 contexto.platform.clock, contexto.platform.clipboard)) {}

Programa::~Programa() = default;

bool Programa::terminacaoSolicitada() const {
    return dm_->terminacaoSolicitada() || unidacDM_->terminacaoSolicitada();
}

bool Programa::inicia(const QStringList& argumentos) {
    QApplication::setApplicationDisplayName(titulo);
    dm_ = std::make_unique<Tdm>(contexto_);
    unidacDM_ = std::make_unique<TunidacDM>(contexto_);
    dmPesquisas_ = criaDmPesquisas();
    if (terminacaoSolicitada() || !tomaOperador(argumentos) || !conexaoDisponivel())
        return false;
    principal_ = std::make_unique<TfrmPrincNew>(contexto_, *dm_, *dmPesquisas_, unidacDM_->unidacConnection(),
                                                *ambienteSql_, registraJanelasItens);
    principal_->show();
    return true;
}

// The queue's connection opens the data link file with the driver and login timeout that the
// settings name, as the general module read them.
std::unique_ptr<TDmPesquisasNew> Programa::criaDmPesquisas() {
    const DadosUsuario& configuracao = dm_->dadosUsuario();
    return std::make_unique<TDmPesquisasNew>(*ambienteSql_, dm_->AdoDbGeral(),
                                             caminhoDataLink(configuracao, contexto_),
                                             fabricaDaConfiguracao(contexto_, configuracao));
}

// The queue cannot work without its database: one clear message instead of one per statement.
bool Programa::conexaoDisponivel() {
    try {
        dmPesquisas_->AdoDb().open();
        return true;
    } catch (const std::exception& erro) {
        avisaFalhaConexao(contexto_.platform.boxes, erro);
        return false;
    }
}

void Programa::aeGeralException(const std::exception& erro) {
    if (const auto* banco = dynamic_cast<const db::DbError*>(&erro)) {
        TraduzErroBanco(banco->text(), contexto_.platform.boxes);
        return;
    }
    contexto_.platform.boxes.ok(titulo, QString::fromUtf8(erro.what()), Icone::Erro);
}

// The suite's modules start one another with the operator's code and access name; without them
// the operator logs in.
bool Programa::tomaOperador(const QStringList& argumentos) {
    const QString codigo = argumentos.value(1);
    const QString nome = argumentos.value(2);
    if (codigo.isEmpty() || nome.isEmpty())
        return operadorDoLogin();
    dm_->dadosUsuario().setValue("CODUSR", codigo);
    dm_->dadosUsuario().setValue("NOMEUSR", nome);
    return true;
}

bool Programa::operadorDoLogin() {
    TfrmLogin login(contexto_, *dm_, *unidacDM_, *ambienteSql_);
    contexto_.platform.modal.run(login);
    return login.resultado() && !terminacaoSolicitada();
}

} // namespace quiral
