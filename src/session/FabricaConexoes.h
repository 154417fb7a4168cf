#pragma once

#include "ConexaoNomeada.h"
#include "TemposLimite.h"

namespace quiral {

class AvisoConexao;
class Clock;
class DadosUsuario;
class MessageBoxes;
struct AppContext;

inline constexpr const char* nomeDataLink = "SqlServ_Brin.udl";
inline constexpr const char* chavePastaDataLink = "DATALINK";
inline constexpr const char* chaveDriverOdbc = "DriverOdbc";
inline constexpr const char* driverOdbcPadrao = "FreeTDS";
inline constexpr const char* chaveSenhaBanco = "SenhaBancoPadrao";
inline constexpr const char* senhaBancoPadrao = "_hpwlmezo_";
inline constexpr const char* chaveServidorPadrao = "ServidorPadrao";
inline constexpr const char* servidorPadrao = "localhost";

// The data link file: in the folder named by DATALINK, or the local folder.
QString caminhoDataLink(const DadosUsuario& configuracao, const AppContext& contexto);
// A setting of the settings file, or its default when absent or empty.
QString valorConfiguracao(const DadosUsuario& configuracao, const char* chave, const char* padrao);
// The login timeout of the settings file, in seconds, or its default when absent or no number.
int tempoLimiteConexao(const DadosUsuario& configuracao);

// Opens what a named connection's configuration names: the embedded database for
// "Provider=Quiral.Embedded" or a ".db" file (a relative path in the settings folder), SQL Server
// through ODBC otherwise. When the data link file names an embedded database, that database stands
// in for every server. A login to SQL Server gives up after the connection string's timeout, or
// else after tempoLimiteConexao seconds. While it connects, the operator sees the busy cursor and
// which server is being reached.
class FabricaConexoes {
public:
    // A connection not yet opened, and the server it reaches as the operator knows it: "host,port"
    // as written, or the embedded database's file name.
    struct Alvo {
        std::unique_ptr<db::Connection> conexao;
        QString servidor;
    };

    FabricaConexoes(const AppContext& contexto, QString driverOdbc, QString dataLink,
                    int tempoLimiteConexao = tempoLimiteConexaoPadrao);

    // The connection, opened while the notice names its server.
    std::unique_ptr<db::Connection> operator()(const ConfiguracaoConexao& configuracao) const;
    Alvo alvo(const ConfiguracaoConexao& configuracao) const;
    // The connection string, data link file read and parameters and login applied.
    QString textoEfetivo(const ConfiguracaoConexao& configuracao) const;

private:
    QString leDataLink(const QString& caminho) const;
    // The connection string, or the data link file's when it names one.
    QString textoBase(const ConfiguracaoConexao& configuracao) const;
    Alvo bancoEmbutido(const QString& arquivo) const;

    MessageBoxes& boxes_;
    Clock& clock_;
    AvisoConexao& aviso_;
    QString pastaConfiguracao_;
    QString driverOdbc_;
    QString dataLink_;
    int tempoLimiteConexao_;
};

// The factory as the settings file configures it: its ODBC driver, data link file and login timeout.
FabricaConexoes fabricaDaConfiguracao(const AppContext& contexto, const DadosUsuario& configuracao);

} // namespace quiral
