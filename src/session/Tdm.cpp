/*
 * Builds the general data module: the settings file is loaded into the session list, then the four
 * named connections get their connection strings, hooks and timeouts. Every connection reaches the
 * factory through fabrica_, so the one chosen in configuraConexoes serves them all. A missing
 * settings file only marks termination, and configuration still runs afterwards on whatever the
 * list holds.
 */
#include "Tdm.h"

#include "ArquivoConfiguracao.h"
#include "EventosConexao.h"
#include "FabricaConexoes.h"
#include "ModuloSuite.h"
#include "TemposLimite.h"
#include "VersaoArquivo.h"
#include "platform/AppContext.h"

namespace quiral {

// The returned function holds a reference, not a copy, so each connection calls whatever fabrica_
// holds when it connects. fabrica_ is declared before the connections, so it already exists when
// they receive this.
static FabricaConexao paraConexao(FabricaConexao& fabrica) {
    return [&fabrica](const ConfiguracaoConexao& configuracao) { return fabrica(configuracao); };
}

Tdm::Tdm(AppContext& contexto, FabricaConexao fabrica)
    : contexto_(contexto), fabrica_(std::move(fabrica)), AdoDbGeral_("AdoDbGeral", paraConexao(fabrica_)),
      db1_("db1", paraConexao(fabrica_)), Db2_("Db2", paraConexao(fabrica_)),
      ADOConnectDominio_("ADOConnectDominio", paraConexao(fabrica_)) {
    // Order matters: configuraConexoes reads the data link path and the database password from the
    // list that DataModuleCreate fills.
    DataModuleCreate();
    configuraConexoes();
}

QString Tdm::GetExeVersao() const { return textoVersao(versaoDoPrograma()); }

// TEMP is tried, then TMP, and blank values are skipped. For example, a blank TEMP and a TMP of
// "/tmp" give "/tmp"; if neither is set, the result is the local folder.
static QString pastaTemporariaDe(const AppContext& contexto) {
    for (const char* variavel : {"TEMP", "TMP"}) {
        const QString pasta = contexto.environment.value(variavel).trimmed();
        if (!pasta.isEmpty())
            return pasta;
    }
    return contexto.location.localFolder;
}

void Tdm::DataModuleCreate() {
    pastaTemporaria_ = pastaTemporariaDe(contexto_);
    if (!carregaArquivoConfiguracao(dadosUsuario_, contexto_.location.settingsFile())) {
        avisaArquivoConfiguracaoAusente(contexto_.platform.boxes);
        terminacaoSolicitada_ = true;
        return;
    }
    if (moduloDoExecutavel(contexto_.location.executablePath))
        dadosUsuario_.setValue("nrVersao", GetExeVersao());
}

void Tdm::configuraConexoes() {
    const QString dataLink = caminhoDataLink(dadosUsuario_, contexto_);
    if (!fabrica_)
        fabrica_ = fabricaDaConfiguracao(contexto_, dadosUsuario_);
    // The old handles' alias stands for the data link file.
    const QString viaDataLink = "FILE NAME=" + dataLink + ";";
    AdoDbGeral_.configuracao().connectionString = viaDataLink;
    AdoDbGeral_.setAntesDeConectar(
        [this](ConexaoNomeada& conexao) { AdoDbGeralWillConnect(dadosUsuario_, conexao.configuracao()); });
    AdoDbGeral_.setDepoisDeConectar(AdoDbGeralConnectComplete);
    AdoDbGeral_.setCommandTimeout(tempoLimiteComandoConexoes);
    ADOConnectDominio_.setCommandTimeout(tempoLimiteComandoConexoes);
    ADOConnectDominio_.setReadUncommitted();

    db1_.configuracao().connectionString = viaDataLink;
    db1_.configuracao().parametros = {{"USER NAME", "sistema"},
                                      {"PASSWORD", valorConfiguracao(dadosUsuario_, chaveSenhaBanco, senhaBancoPadrao)}};
    Db2_.configuracao().connectionString = viaDataLink;
    // Db2 shares the data link and the hooks, but none of db1's user and password parameters.
    for (ConexaoNomeada* handle : {&db1_, &Db2_}) {
        handle->setAntesDeConectar(
            [this](ConexaoNomeada& conexao) { db1BeforeConnect(dadosUsuario_, conexao.configuracao()); });
        handle->setDepoisDeConectar(db1AfterConnect);
    }
}

} // namespace quiral
