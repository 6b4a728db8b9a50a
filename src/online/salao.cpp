/*
 * Keeps one XMPP connection to the lobby on a thread of its own and turns what the room sends into
 * a Vista that the game copies. Stanzas come in through one handler, which sorts them into
 * presence, messages and the answer naming servers; what each yields is written under the mutex.
 * Going out, the public calls put closures in a queue, and the lobby's thread sends them between
 * turns of the library's loop, so the game's thread never writes to the connection. Queued work is
 * run once the room has let this player in; work taken from the queue before that is dropped, so
 * callers wait for NA_SALA first.
 */
#include "online/salao.h"

#include <strophe.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/sinais.h"

namespace {

// How much of a crowded or noisy lobby is kept.
constexpr std::size_t maximo_de_jogadores = 200;
constexpr std::size_t linhas_guardadas = 20;
constexpr std::size_t maximo_de_pedidos = 16;
// Counts the first try: ANA, then ANA2 to ANA5, and the fifth refusal ends it.
constexpr int tentativas_de_nome = 5;

// Names and chat lines go into XML built by hand, in attributes quoted with ' and in element text,
// so both quotes are escaped as well. Going byte by byte is sound for UTF-8, whose longer
// characters hold no byte below 0x80.
std::string escapar(std::string_view t)
{
    std::string s;
    for (const char c : t)
        switch (c) {
        case '<': s += "&lt;"; break;
        case '>': s += "&gt;"; break;
        case '&': s += "&amp;"; break;
        case '\'': s += "&apos;"; break;
        case '"': s += "&quot;"; break;
        default: s += c;
        }
    return s;
}

std::string texto(const char* t) { return t ? t : ""; }

// The library fills a flat array, name then value, so n attributes take 2n places and `lidos`
// counts places, not pairs. The strings are copied because the pointers belong to the stanza. With
// no attributes the loop does not run.
Atributos atributos_de(xmpp_stanza_t* s)
{
    Atributos a;
    const int n = xmpp_stanza_get_attribute_count(s);
    std::vector<const char*> pares(static_cast<std::size_t>(2 * n));
    const int lidos = xmpp_stanza_get_attributes(s, pares.data(), 2 * n);
    for (int i = 0; i + 1 < lidos; i += 2)
        a.push_back({texto(pares[static_cast<std::size_t>(i)]), texto(pares[static_cast<std::size_t>(i + 1)])});
    return a;
}

// The lobby whose thread runs here: the library's certificate callback
// carries no data of ours.
thread_local Salao::Dentro* deste_fio = nullptr;

// The first child of ours, if any.
xmpp_stanza_t* nosso(xmpp_stanza_t* s) { return xmpp_stanza_get_child_by_ns(s, ns_do_salao); }

} // namespace

// The state shared by the game's thread and the lobby's. The destination, the room and the
// library's handles are set before the thread starts, and so are read without the mutex; from then
// until the join, the connection is used on the lobby's thread alone.
struct Salao::Dentro {
    Destino destino;
    std::string sala; // barcos@conference.DOMAIN
    xmpp_ctx_t* ctx = nullptr;
    xmpp_conn_t* conn = nullptr;
    std::atomic<bool> parar{false};
    std::thread fio;

    mutable std::mutex m; // guards what follows
    Vista vista;
    std::optional<Anuncio> anuncio;
    std::string pedido_a; // whom this player asked
    std::deque<std::function<void()>> a_fazer; // run on the lobby's thread
    int tentativa = 0;

    // Takes `m`, which is not recursive: a caller must have let go of it first.
    void fazer(std::function<void()> f)
    {
        std::lock_guard<std::mutex> l(m);
        a_fazer.push_back(std::move(f));
    }

    // The library's call takes a printf format, so the XML goes as an argument to "%s"; a percent
    // sign in a chat line would otherwise be read as a conversion.
    void enviar(const std::string& xml) { xmpp_send_raw_string(conn, "%s", xml.c_str()); }

    // Enters the room, and sent again later replaces what the room tells of this player; without
    // an announcement it carries no game. Runs on the lobby's thread, the one that changes
    // `vista.nome` once it is running, so the name is read here without the mutex. Zero history
    // keeps old lines out of the conversation.
    void presenca()
    {
        std::string jogo;
        {
            std::lock_guard<std::mutex> l(m);
            if (anuncio)
                jogo = escrever_anuncio(*anuncio);
        }
        enviar("<presence to='" + escapar(sala + "/" + vista.nome) +
               "'><x xmlns='http://jabber.org/protocol/muc'><history maxstanzas='0'/></x>" + jogo + "</presence>");
    }

    // The first reason stays: a refused certificate is not overwritten by the disconnection that
    // follows it.
    void sair(const std::string& porque)
    {
        std::lock_guard<std::mutex> l(m);
        if (vista.situacao != Situacao::FORA) {
            vista.situacao = Situacao::FORA;
            vista.porque = porque;
        }
    }

    // The occupant's name, when the stanza comes from the room.
    bool da_sala(xmpp_stanza_t* s, std::string& nome) const
    {
        // The sender must begin with the room's address and a slash; what follows is the name,
        // kept whole even if it has a slash of its own. The room speaking for itself has no name
        // and is refused.
        const std::string de = texto(xmpp_stanza_get_from(s));
        if (de.rfind(sala + "/", 0) != 0)
            return false;
        nome = de.substr(sala.size() + 1);
        return !nome.empty();
    }

    void ao_presenca(xmpp_stanza_t* s)
    {
        std::string nome;
        if (!da_sala(s, nome))
            return;
        const std::string tipo = texto(xmpp_stanza_get_type(s));
        if (tipo == "error") {
            // The name is taken: another, a few times.
            if (vista.situacao == Situacao::ENTRANDO && ++tentativa < tentativas_de_nome) {
                {
                    // 13 characters of the chosen name and one digit, within the 16 allowed. The
                    // lock ends before presenca(), which takes it again.
                    std::lock_guard<std::mutex> l(m);
                    // Cut where a character begins, to leave room for the number.
                    vista.nome = cortar(destino.nome, maximo_do_nome - 3) + std::to_string(tentativa + 1);
                }
                presenca();
            } else {
                sair("the lobby's room refused this player");
            }
            return;
        }
        // Ourselves, as the room tells it (status 110).
        bool proprio = false;
        if (xmpp_stanza_t* x = xmpp_stanza_get_child_by_ns(s, "http://jabber.org/protocol/muc#user"))
            for (xmpp_stanza_t* c = xmpp_stanza_get_children(x); c; c = xmpp_stanza_get_next(c))
                proprio |= texto(xmpp_stanza_get_name(c)) == "status" &&
                           texto(xmpp_stanza_get_attribute(c, "code")) == "110";
        std::unique_lock<std::mutex> l(m);
        // Our own presence returns before the list is touched, so `jogadores` holds the others.
        // The test on the state makes the request for services go out on entering, not at each
        // later echo of our presence.
        if (proprio) {
            if (tipo != "unavailable" && vista.situacao != Situacao::NA_SALA) {
                vista.situacao = Situacao::NA_SALA;
                l.unlock();
                // In the room: the servers the lobby names for the paths.
                enviar("<iq type='get' id='servicos' to='" + escapar(destino.dominio) + "'><services xmlns='" +
                       ns_dos_servicos + "'/></iq>");
            }
            return;
        }
        auto& js = vista.jogadores;
        auto j = std::find_if(js.begin(), js.end(), [&](const Jogador& o) { return o.nome == nome; });
        if (tipo == "unavailable") {
            if (j != js.end())
                js.erase(j);
            return;
        }
        if (j == js.end()) {
            // A full list turns away newcomers only; players already in it are still updated and
            // removed.
            if (js.size() == maximo_de_jogadores)
                return;
            js.push_back({nome, std::nullopt});
            // push_back may move the elements, so the iterator is taken anew.
            j = js.end() - 1;
        }
        // Each presence tells the whole state: one with no game element means the game is closed,
        // and one that fails the reading leaves the player listed without a game.
        j->jogo.reset();
        if (xmpp_stanza_t* n = nosso(s)) {
            Anuncio a;
            if (ler_anuncio(texto(xmpp_stanza_get_name(n)), atributos_de(n), a).certa)
                j->jogo = a;
            else
                ++vista.recusadas;
        }
    }

    void ao_mensagem(xmpp_stanza_t* s)
    {
        std::string nome;
        if (!da_sala(s, nome))
            return;
        const std::string tipo = texto(xmpp_stanza_get_type(s));
        if (tipo == "groupchat") {
            char* corpo = xmpp_message_get_body(s);
            if (!corpo)
                return;
            // The name counts in the line's 64 characters, since the joined text is cut as a
            // whole. The body is copied here before the library's memory is given back.
            const std::string linha = para_mostrar(nome, maximo_do_nome) + ": " + corpo;
            xmpp_free(ctx, corpo);
            std::lock_guard<std::mutex> l(m);
            vista.conversa.push_back(para_mostrar(linha, maximo_da_linha));
            if (vista.conversa.size() > linhas_guardadas)
                vista.conversa.erase(vista.conversa.begin());
            return;
        }
        xmpp_stanza_t* n = nosso(s);
        if (tipo != "chat" || !n)
            return;
        const std::string elemento = texto(xmpp_stanza_get_name(n));
        std::lock_guard<std::mutex> l(m);
        if (elemento == "pedido") {
            // With no game announced a request is refused and counted. A repeated one, or one past
            // the sixteenth, is dropped without being counted.
            const bool certo = anuncio && ler_pedido(elemento, atributos_de(n)).certa;
            if (!certo)
                ++vista.recusadas;
            else if (vista.pedidos.size() < maximo_de_pedidos &&
                     std::find(vista.pedidos.begin(), vista.pedidos.end(), nome) == vista.pedidos.end())
                vista.pedidos.push_back(nome);
            return;
        }
        // Only the host this player asked may answer it.
        Aceite a;
        // Before any request `pedido_a` is empty and matches nobody, since da_sala() lets no empty
        // name through.
        if (elemento == "aceite" && nome == pedido_a && ler_aceite(elemento, atributos_de(n), a).certa)
            vista.aceite = a;
        else
            ++vista.recusadas;
    }

    static void ao_conectar(xmpp_conn_t*, xmpp_conn_event_t status, int erro, xmpp_stream_error_t*, void* p)
    {
        auto* d = static_cast<Dentro*>(p);
        if (status == XMPP_CONN_CONNECT) {
            d->presenca();
            return;
        }
        std::string porque;
        {
            std::lock_guard<std::mutex> l(d->m);
            porque = d->vista.porque;
        }
        if (porque.empty())
            porque = "cannot reach the lobby at " + d->destino.dominio + ":" + std::to_string(d->destino.porta) +
                     (erro ? std::string(" (") + std::strerror(erro) + ")" : std::string(""));
        d->sair(porque);
    }

    // The answer to the request for services, from the lobby's host only.
    void ao_iq(xmpp_stanza_t* s)
    {
        if (texto(xmpp_stanza_get_id(s)) != "servicos" || texto(xmpp_stanza_get_type(s)) != "result" ||
            texto(xmpp_stanza_get_from(s)) != destino.dominio)
            return;
        xmpp_stanza_t* lista = xmpp_stanza_get_child_by_ns(s, ns_dos_servicos);
        std::lock_guard<std::mutex> l(m);
        vista.servicos.clear();
        for (xmpp_stanza_t* c = lista ? xmpp_stanza_get_children(lista) : nullptr; c; c = xmpp_stanza_get_next(c)) {
            // Text between the elements, such as line breaks, is no server and is not counted as
            // refused. Of five good servers, four are kept and the fifth adds one to `recusadas`.
            if (!xmpp_stanza_is_tag(c))
                continue;
            Servico sv;
            if (ler_servico(texto(xmpp_stanza_get_name(c)), atributos_de(c), sv).certa &&
                vista.servicos.size() < maximo_de_servicos)
                vista.servicos.push_back(sv);
            else
                ++vista.recusadas;
        }
    }

    static int ao_stanza(xmpp_conn_t*, xmpp_stanza_t* s, void* p)
    {
        auto* d = static_cast<Dentro*>(p);
        const std::string nome = texto(xmpp_stanza_get_name(s));
        if (nome == "presence")
            d->ao_presenca(s);
        else if (nome == "message")
            d->ao_mensagem(s);
        else if (nome == "iq")
            d->ao_iq(s);
        // Nonzero keeps the handler installed for the next stanza.
        return 1;
    }

    void correr()
    {
        deste_fio = this;
        while (!parar) {
            std::deque<std::function<void()>> agora;
            {
                std::lock_guard<std::mutex> l(m);
                // The queue is taken whole under the lock and run outside it: presenca() locks `m`
                // itself and would otherwise wait for ever. Order is kept, so an answer queued
                // before the game's withdrawal goes out before it.
                agora.swap(a_fazer);
            }
            const bool dentro = vista_situacao() == Situacao::NA_SALA;
            for (auto& f : agora)
                if (dentro)
                    f();
            // Waits up to 20 ms for the network, which also bounds how long queued work or a stop
            // sits unnoticed on an idle connection.
            xmpp_run_once(ctx, 20);
        }
        if (xmpp_conn_is_connected(conn)) {
            xmpp_disconnect(conn);
            // Gives the closing of the stream about half a second (25 turns of 20 ms), so that a
            // silent server cannot hold up the destructor for long.
            for (int i = 0; i < 25 && xmpp_conn_is_connected(conn); ++i)
                xmpp_run_once(ctx, 20);
        }
    }

    Situacao vista_situacao() const
    {
        std::lock_guard<std::mutex> l(m);
        return vista.situacao;
    }
};

Salao::Salao(Destino destino) : d_(std::make_unique<Dentro>())
{
    static std::once_flag iniciado;
    std::call_once(iniciado, [] {
        xmpp_initialize();
        // The library writes to its socket with no guard of its own.
        sem_sigpipe();
    });
    Dentro& d = *d_;
    d.destino = std::move(destino);
    d.sala = "barcos@conference." + d.destino.dominio;
    d.vista.nome = d.destino.nome;
    d.ctx = xmpp_ctx_new(nullptr, nullptr);
    d.conn = xmpp_conn_new(d.ctx);
    // No name: an anonymous login, over TLS only.
    xmpp_conn_set_jid(d.conn, d.destino.dominio.c_str());
    xmpp_conn_set_flags(d.conn, XMPP_CONN_FLAG_MANDATORY_TLS);
    if (!d.destino.ca.empty())
        xmpp_conn_set_cafile(d.conn, d.destino.ca.c_str());
    xmpp_conn_set_certfail_handler(d.conn, [](const xmpp_tlscert_t*, const char* por_que) {
        if (Dentro* dentro = deste_fio)
            dentro->sair(std::string("the lobby's certificate is not trusted (") + (por_que ? por_que : "?") +
                     "); --lobby-ca names one to trust");
        // Zero refuses the certificate, and the connection fails.
        return 0;
    });
    xmpp_handler_add(d.conn, Dentro::ao_stanza, nullptr, nullptr, nullptr, &d);
    const std::string& onde = d.destino.endereco.empty() ? d.destino.dominio : d.destino.endereco;
    // A failure here is recorded before the thread exists. The thread is started all the same, so
    // the destructor has one to join.
    if (xmpp_connect_client(d.conn, onde.c_str(), d.destino.porta, Dentro::ao_conectar, &d) != XMPP_EOK)
        d.sair("cannot reach the lobby at " + onde);
    d.fio = std::thread([&d] { d.correr(); });
}

Salao::~Salao()
{
    // The thread must end before the connection and context are released, as it uses both until
    // its last turn.
    d_->parar = true;
    d_->fio.join();
    xmpp_conn_release(d_->conn);
    xmpp_ctx_free(d_->ctx);
}

Salao::Vista Salao::vista() const
{
    std::lock_guard<std::mutex> l(d_->m);
    return d_->vista;
}

void Salao::anunciar(std::optional<Anuncio> a)
{
    {
        std::lock_guard<std::mutex> l(d_->m);
        d_->anuncio = std::move(a);
        // Withdrawing the game forgets who asked: a later announcement starts with an empty list,
        // and a player still wanting to join asks again.
        if (!d_->anuncio)
            d_->vista.pedidos.clear();
    }
    d_->fazer([d = d_.get()] { d->presenca(); });
}

void Salao::dizer(const std::string& linha)
{
    d_->fazer([d = d_.get(), linha] {
        d->enviar("<message to='" + escapar(d->sala) + "' type='groupchat'><body>" + escapar(linha) +
                  "</body></message>");
    });
}

void Salao::pedir(const std::string& nome)
{
    {
        // The old answer is cleared along with the change of host, so an `aceite` seen after this
        // call comes from the player now asked.
        std::lock_guard<std::mutex> l(d_->m);
        d_->pedido_a = nome;
        d_->vista.aceite.reset();
    }
    d_->fazer([d = d_.get(), nome] {
        d->enviar("<message to='" + escapar(d->sala + "/" + nome) + "' type='chat'>" + escrever_pedido() + "</message>");
    });
}

void Salao::aceitar(const std::string& nome, const Aceite& a)
{
    d_->fazer([d = d_.get(), nome, a] {
        d->enviar("<message to='" + escapar(d->sala + "/" + nome) + "' type='chat'>" + escrever_aceite(a) + "</message>");
    });
}
