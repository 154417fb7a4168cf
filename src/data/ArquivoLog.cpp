#include "ArquivoLog.h"

#include "platform/Clock.h"
#include "platform/ProgramLocation.h"

#include <QFile>
#include <QFileInfo>

namespace quiral {

void GravaArquivoLog(const ProgramLocation& local, const Clock& relogio, const QString& arquivo,
                     const QString& titulo, const QString& mensagem) {
    const QString iguais(52, '=');
    const QString entrada = iguais + '\n' + "Data/Hora: " + relogio.now().toString("dd/MM/yyyy HH:mm:ss") +
                            '\n' + titulo + '\n' + QString(52, '+') + '\n' + mensagem + '\n' + iguais + '\n';
    QFile log(local.localFile(arquivo));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(entrada.toUtf8());
}

QString nomeLogRotina(const ProgramLocation& local, const QString& prefixo) {
    return prefixo + QFileInfo(local.executableName()).completeBaseName() + ".log";
}

} // namespace quiral
