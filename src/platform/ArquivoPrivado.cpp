/*
 * Writes and creates files only their owner may read, refusing a symbolic link at the path. A
 * whole write goes to a hidden owner-only temporary file beside the target, which is renamed over
 * the target only once every byte is written and flushed.
 */
#include "ArquivoPrivado.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace quiral {

static constexpr QFileDevice::Permissions soDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool gravaArquivoPrivado(const QString& caminho, const QByteArray& conteudo) {
    const QFileInfo destino(caminho);
    if (destino.isSymLink() || destino.isDir())
        return false;
    // The same directory keeps the later rename within one file system; QTemporaryFile replaces
    // the X characters to make the name unique.
    QTemporaryFile temporario(destino.absolutePath() + "/." + destino.fileName() + ".XXXXXX");
    if (!temporario.open() || !temporario.setPermissions(soDono))
        return false;
    if (temporario.write(conteudo) != conteudo.size() || !temporario.flush())
        return false;
    temporario.close();
    // A rename replaces whatever name is at the path, a link included, and never follows it.
    std::error_code erro;
    std::filesystem::rename(QFileInfo(temporario.fileName()).filesystemAbsoluteFilePath(),
                            destino.filesystemAbsoluteFilePath(), erro);
    if (erro)
        return false;
    // Kept only after a successful rename; any earlier return leaves auto-removal on, so the
    // temporary file is deleted.
    temporario.setAutoRemove(false);
    return true;
}

bool garanteArquivoPrivado(const QString& caminho) {
    const QFileInfo destino(caminho);
    if (destino.isSymLink())
        return false;
    if (destino.exists())
        return true;
    QFile arquivo(caminho);
    // NewOnly fails if a file appeared at the path after the check above.
    return arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, soDono);
}

} // namespace quiral
