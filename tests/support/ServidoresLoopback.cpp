#include "ServidoresLoopback.h"

#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace quiral::test {

namespace {

// A TCP socket bound to 127.0.0.1 on a port the system chooses; its port comes back in porta.
int socketLocal(int& porta) {
    // The zeroed address leaves port 0, so bind lets the system choose, and getsockname reads the
    // choice back; any failure throws rather than hand a test a bad port.
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
        throw std::runtime_error("no local port for a test server");
    porta = ntohs(endereco.sin_port);
    return s;
}

void fecha(int& s) {
    if (s >= 0)
        ::close(s);
    s = -1;
}

// The protocol's pieces: packets of a type with an 8-byte header, tokens inside the answers.
enum : unsigned char {
    pacoteResposta = 0x04,
    pacoteLote = 0x01,
    pacoteProcedimento = 0x03,
    pacoteAtencao = 0x06,
    pacotePreLogin = 0x12,
    pacoteLogin = 0x10,
};

// The big-endian length at bytes 2–3 counts the 8-byte header, so 13 bytes of content give 21;
// each answer goes out as a single packet.
QByteArray pacote(unsigned char tipo, const QByteArray& conteudo) {
    QByteArray p(8, '\0');
    p[0] = char(tipo);
    p[1] = 0x01; // the last packet of its message
    qToBigEndian<quint16>(quint16(8 + conteudo.size()), p.data() + 2);
    p[6] = 0x01;
    return p + conteudo;
}

template <typename T> QByteArray le(T valor) {
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian<T>(valor, bytes.data());
    return bytes;
}

QByteArray ucs2(const QString& texto) {
    return QByteArray(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
}

QString deUcs2(const QByteArray& bytes) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

// Version, no encryption (the client logs in in the clear), no instance, no MARS.
QByteArray respostaPreLogin() {
    const char opcoes[] = {0x00, 0x00, 0x15, 0x00, 0x06, 0x01, 0x00, 0x1B, 0x00, 0x01, 0x02,
                           0x00, 0x1C, 0x00, 0x01, 0x04, 0x00, 0x1D, 0x00, 0x01, char(0xFF)};
    const char dados[] = {0x0F, 0x00, 0x07, char(0xD0), 0x00, 0x00, 0x02, 0x00, 0x00};
    return pacote(pacoteResposta, QByteArray(opcoes, sizeof opcoes) + QByteArray(dados, sizeof dados));
}

QByteArray textoCurto(const QString& texto) {
    return QByteArray(1, char(texto.size())) + ucs2(texto);
}

// A short text is one byte of character count followed by two bytes per character, so "4096" takes
// 9 bytes, its change body 1 + 9 + 9 = 19 and the whole change 22.
QByteArray mudancaAmbiente(unsigned char tipo, const QString& novo, const QString& antigo) {
    const QByteArray corpo = QByteArray(1, char(tipo)) + textoCurto(novo) + textoCurto(antigo);
    return QByteArray(1, char(0xE3)) + le<quint16>(quint16(corpo.size())) + corpo;
}

// The count is 8 bytes from version 0x72000000 on and 4 below, which makes the token 13 or 9
// bytes.
QByteArray fim(unsigned char token, quint16 situacao, quint32 versao) {
    const QByteArray contagem = versao >= 0x72000000 ? le<quint64>(0) : le<quint32>(0);
    return QByteArray(1, char(token)) + le<quint16>(situacao) + le<quint16>(0) + contagem;
}

// The login accepted in the version the client asked for, in the database it named.
QByteArray respostaLogin(quint32 versao, const QString& banco) {
    QByteArray versaoServidor(4, '\0');
    qToBigEndian<quint32>(versao, versaoServidor.data());
    const char programa[] = {0x0F, 0x00, 0x07, char(0xD0)};
    const QByteArray ack = QByteArray(1, 0x01) + versaoServidor + textoCurto("Microsoft SQL Server") +
                           QByteArray(programa, sizeof programa);
    // An empty database name is answered as master, and the client's version goes back big-endian
    // in the acknowledgement.
    return pacote(pacoteResposta, mudancaAmbiente(0x01, banco.isEmpty() ? "master" : banco, "master") +
                                      QByteArray(1, char(0xAD)) + le<quint16>(quint16(ack.size())) + ack +
                                      mudancaAmbiente(0x04, "4096", "4096") + fim(0xFD, 0, versao));
}

struct Login {
    quint32 versao = 0;
    QString banco;
};

// A login under 72 bytes gives version 0 and no database. The database's offset and character
// count sit at bytes 68 and 70, with the offset counted from the message start.
Login leLogin(const QByteArray& m) {
    Login login;
    if (m.size() < 72)
        return login;
    login.versao = qFromLittleEndian<quint32>(m.constData() + 4);
    const quint16 inicio = qFromLittleEndian<quint16>(m.constData() + 68);
    const quint16 tamanho = qFromLittleEndian<quint16>(m.constData() + 70);
    login.banco = deUcs2(m.mid(inicio, tamanho * 2));
    return login;
}

// From 7.2 on, a batch starts with headers whose total length comes first.
QString textoDoLote(const QByteArray& m, quint32 versao) {
    // The length is skipped from the message start, so it counts its own 4 bytes; for older
    // versions the message carries only text.
    const qsizetype cabecalhos =
        versao >= 0x72000000 && m.size() >= 4 ? qFromLittleEndian<quint32>(m.constData()) : 0;
    return deUcs2(m.mid(cabecalhos));
}

bool envia(int s, const QByteArray& bytes) {
    // True only if the whole buffer went out in one call; MSG_NOSIGNAL turns a closed peer into an
    // error instead of a SIGPIPE that would end the test program.
    return ::send(s, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
}

} // namespace

PortaRecusada::PortaRecusada() { socket_ = socketLocal(porta_); }

PortaRecusada::~PortaRecusada() { fecha(socket_); }

ServidorMudo::ServidorMudo() {
    socket_ = socketLocal(porta_);
    ::listen(socket_, 16);
}

ServidorMudo::~ServidorMudo() { fecha(socket_); }

// Owned by the server thread. recebido holds bytes short of a whole packet, and mensagem holds the
// content waiting for the last packet. versao applies until a login sets it, and mudo, once set,
// swallows every later request.
struct ServidorTds::Cliente {
    int socket;
    Roteiro roteiro;
    QByteArray recebido;
    QByteArray mensagem;
    quint32 versao = 0x74000004;
    int pedidos = 0;
    bool mudo = false;
};

// Every script is left with at least one action, which the size() - 1 clamps rely on; the thread
// starts only after the socket, scripts and pipe are ready.
ServidorTds::ServidorTds(std::vector<Roteiro> roteiros) : roteiros_(std::move(roteiros)) {
    socket_ = socketLocal(porta_);
    if (roteiros_.empty())
        roteiros_.push_back({});
    for (Roteiro& roteiro : roteiros_)
        if (roteiro.empty())
            roteiro.push_back(Acao::Responde);
    ::listen(socket_, 16);
    if (::pipe(aviso_) != 0)
        throw std::runtime_error("no pipe for a test server");
    linha_ = std::thread([this] { atende(); });
}

// The pipe byte wakes the poll and ends the loop; joining before closing keeps the thread off
// descriptors already closed.
ServidorTds::~ServidorTds() {
    ::write(aviso_[1], "x", 1);
    linha_.join();
    fecha(aviso_[0]);
    fecha(aviso_[1]);
    fecha(socket_);
}

int ServidorTds::logins() const {
    const std::lock_guard trava(trava_);
    return logins_;
}

QStringList ServidorTds::lotes() const {
    const std::lock_guard trava(trava_);
    return lotes_;
}

// One thread serves every connection, until the destructor writes to the pipe.
void ServidorTds::atende() {
    std::vector<Cliente> clientes;
    for (;;) {
        // Slot 0 is the pipe, slot 1 the listener and slot i + 2 client i; a failed poll just
        // waits again.
        std::vector<pollfd> esperas{{aviso_[0], POLLIN, 0}, {socket_, POLLIN, 0}};
        for (const Cliente& c : clientes)
            esperas.push_back({c.socket, POLLIN, 0});
        if (::poll(esperas.data(), esperas.size(), -1) < 0)
            continue;
        if (esperas[0].revents)
            break;
        for (std::size_t i = clientes.size(); i-- > 0;)
            if (esperas[i + 2].revents && !recebe(clientes[i])) {
                ::close(clientes[i].socket);
                clientes.erase(clientes.begin() + qsizetype(i));
            }
        if (esperas[1].revents) {
            const int s = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
            // Connections take the scripts in turn, clamped to the last: with two scripts, the
            // second and every later connection get script 1. Each client copies its script, so
            // request counts are per connection.
            const std::size_t roteiro = std::min(std::size_t(conexoes_++), roteiros_.size() - 1);
            if (s >= 0)
                clientes.push_back({s, roteiros_[roteiro], {}, {}});
        }
    }
    for (const Cliente& c : clientes)
        ::close(c.socket);
}

// False when the connection is to be closed.
bool ServidorTds::recebe(Cliente& cliente) {
    // End of stream or an error closes the connection. Whole packets are cut off the front by
    // their length, a partial one waits for more bytes, and a message takes the type of its last
    // packet.
    char bloco[8192];
    const ssize_t lidos = ::recv(cliente.socket, bloco, sizeof bloco, 0);
    if (lidos <= 0)
        return false;
    cliente.recebido.append(bloco, lidos);
    while (cliente.recebido.size() >= 8) {
        const quint16 tamanho = qFromBigEndian<quint16>(cliente.recebido.constData() + 2);
        if (tamanho < 8 || cliente.recebido.size() < tamanho)
            break;
        const unsigned char tipo = cliente.recebido[0];
        const bool ultimo = cliente.recebido[1] & 0x01;
        cliente.mensagem += cliente.recebido.mid(8, tamanho - 8);
        cliente.recebido.remove(0, tamanho);
        if (!ultimo)
            continue;
        const QByteArray mensagem = std::exchange(cliente.mensagem, {});
        if (!trata(cliente, tipo, mensagem))
            return false;
    }
    return true;
}

bool ServidorTds::trata(Cliente& cliente, unsigned char tipo, const QByteArray& mensagem) {
    // Pre-login and login are answered outside the script and do not count as requests; the
    // login's version becomes the connection's.
    if (tipo == pacotePreLogin)
        return envia(cliente.socket, respostaPreLogin());
    if (tipo == pacoteLogin) {
        const Login login = leLogin(mensagem);
        cliente.versao = login.versao;
        {
            const std::lock_guard trava(trava_);
            ++logins_;
        }
        return envia(cliente.socket, respostaLogin(cliente.versao, login.banco));
    }
    return pedido(cliente, tipo, mensagem);
}

bool ServidorTds::pedido(Cliente& cliente, unsigned char tipo, const QByteArray& mensagem) {
    // A silenced connection ignores even attention. Attention is acknowledged outside the script,
    // so after Demora a cancel still completes.
    if (cliente.mudo)
        return true;
    if (tipo == pacoteAtencao)
        return envia(cliente.socket, pacote(pacoteResposta, fim(0xFD, 0x0020, cliente.versao)));
    if (tipo == pacoteLote) {
        // Recorded before the script applies, so lotes() includes batches the server then drops or
        // closes on.
        const std::lock_guard trava(trava_);
        lotes_.append(textoDoLote(mensagem, cliente.versao));
    }
    const Roteiro& roteiro = cliente.roteiro;
    // Each request advances pedidos and the last action repeats: {Responde, Fecha} answers the
    // first request and closes on the second.
    switch (roteiro[std::min(std::size_t(cliente.pedidos++), roteiro.size() - 1)]) {
    case Acao::Fecha:
        return false;
    case Acao::Silencia:
        cliente.mudo = true;
        return true;
    case Acao::Demora:
        return true;
    case Acao::Responde:
        break;
    }
    const unsigned char token = tipo == pacoteProcedimento ? 0xFE : 0xFD;
    return envia(cliente.socket, pacote(pacoteResposta, fim(token, 0, cliente.versao)));
}

} // namespace quiral::test
