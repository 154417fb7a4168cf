/*
 * Queues an outgoing e-mail as an EnvioEmail row: a code from the counter, the server's time, then
 * a parameterized insert on the general connection. The operator and format texts must parse as
 * integers, and the attachment is stored either as its path or as the file's contents. A missing
 * code or a failed insert gives false; an insert failure is logged to the integration log and to
 * GravaEmail.log with every parameter value.
 */
#include "GravaEmail.h"

#include "AmbienteSql.h"
#include "ArquivoLog.h"
#include "BuscaId.h"
#include "LeitoresValor.h"
#include "LogIntegracao.h"
#include "db/Query.h"

#include <QFile>
#include <stdexcept>

namespace quiral {

namespace {

// The situation column is always inserted as 0 by insereEnvioEmail.
const QString insertEnvioEmail =
    "Insert into EnvioEmail (cdEmail, dsDe, dsPara, dsCopia, dsAssunto, dsTexto, dsArqAnexos, dsModulo, "
    "dtIncl, CdOp, flFormato, flsituacao,arAnexo)Values (:pCdEmail, :pDsDe, :pDsPara, :pDsCopia, "
    ":pDsAssunto, :pDstexto, :pDsArqAnexos, :pDsModulo, :pDtIncl, :pCdOp, :pFlFormato, "
    ":pflsituacao,:arAnexo)";

// Strict parse: text such as "abc" or an empty string throws instead of becoming 0; the throw
// reaches GravaEmail's catch as an insert failure.
int inteiroDoEmail(const QString& texto) {
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok)
        throw std::runtime_error(QString("'%1' não é um valor inteiro válido").arg(texto).toStdString());
    return valor;
}

// Reads the whole file into memory; a file that cannot be opened throws before the insert runs.
QByteArray conteudoDoAnexo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QString("Não foi possível abrir o arquivo \"%1\"").arg(caminho).toStdString());
    return arquivo.readAll();
}

// The attachment goes either as its path or as its contents; the other column stays NULL, typed
// so that the server takes it for its column.
void defineAnexo(db::Query& insert, const DadosEmail& email) {
    if (email.anexoBinario) {
        // A null typed as a string, so the server sees the parameter as text.
        insert.setParam("pDsArqAnexos", QVariant(QMetaType::fromType<QString>()));
        insert.setParam("arAnexo", conteudoDoAnexo(email.anexo));
    } else {
        insert.setParam("pDsArqAnexos", email.anexo);
        insert.setParam("arAnexo", QVariant(QMetaType::fromType<QByteArray>()));
    }
}

void insereEnvioEmail(db::Connection& geral, qint64 codigo, const QDateTime& inclusao,
                      const QString& codOperador, const DadosEmail& email) {
    db::Query insert(geral);
    insert.setText(insertEnvioEmail);
    insert.setParam("pCdEmail", codigo);
    insert.setParam("pDsDe", email.de);
    insert.setParam("pDsPara", email.para);
    insert.setParam("pDsCopia", email.copia);
    insert.setParam("pDsAssunto", email.assunto);
    insert.setParam("pDstexto", email.texto);
    insert.setParam("pDsModulo", email.modulo);
    insert.setParam("pDtIncl", inclusao);
    // Both integers are parsed before exec, so a bad value stops the row after the code was
    // already obtained.
    insert.setParam("pCdOp", inteiroDoEmail(codOperador));
    insert.setParam("pFlFormato", inteiroDoEmail(email.formato));
    insert.setParam("pflsituacao", 0);
    defineAnexo(insert, email);
    insert.exec();
}

QString textoFalhaEmail(const QString& erro, qint64 codigo, const QDateTime& inclusao,
                        const QString& codOperador, const DadosEmail& email) {
    return "Erro ocorrido ao efetuar INSERT na tabela ENVIOEMAIL. Exceção: " + erro +
           ". Parametros: " + " cdEmail => " + QString::number(codigo) + " dsDe => " + email.de +
           " dsPara => " + email.para + " dsCopia => " + email.copia + " dsAssunto => " + email.assunto +
           " dsTexto => " + email.texto + " dsArqAnexos => " + email.anexo + " dsModulo => " + email.modulo +
           " dtIncl => " + inclusao.toString("dd/MM/yyyy HH:mm:ss") + " CdOp => " + codOperador +
           " flFormato => " + email.formato + " flSituacao => 0";
}

} // namespace

bool GravaEmail(AmbienteSql& ambiente, db::Connection& contadores, db::Connection& geral,
                const QString& codOperador, const DadosEmail& email) {
    // A code is obtained before anything else; with none there is nothing to insert under.
    qint64 codigo = 0;
    try {
        codigo = NovoCodigo(ambiente, contadores, geral, "Contador", "cdEmail");
    } catch (const SemCodigo&) {
        // Already logged by the allocator; the caller only learns that nothing was recorded.
        return false;
    }
    // Taken once, so the row and its failure log show the same time.
    const QDateTime inclusao = ServerNow(geral, ambiente.relogio());
    try {
        insereEnvioEmail(geral, codigo, inclusao, codOperador, email);
        return true;
    } catch (const std::exception& erro) {
        const QString textoErro = QString::fromUtf8(erro.what());
        // Inside the catch, an error from this logging or the file log is not caught here and
        // reaches the caller.
        GravaLogIntegracao(geral, ambiente.local(), 0, "GravaEmail", "",
                           textoFalhaEmail(textoErro, codigo, inclusao, codOperador, email),
                           "Entrar em contato com o desenvolvimento informando o CdLog.", "");
        // The file entry uses the error text as title and the subject as message.
        GravaArquivoLog(ambiente.local(), ambiente.relogio(), "GravaEmail.log", textoErro, email.assunto);
        return false;
    }
}

} // namespace quiral
