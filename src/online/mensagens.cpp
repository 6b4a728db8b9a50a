/*
 * Turns the lobby's elements into checked structures and back, and makes names and strangers' text
 * fit to show. An element reader checks the element's name, sends the attributes through one
 * common filter that hands back values by position, then judges each value. Results are built in a
 * local object and copied out at the end, so a refusal leaves the caller's object as it was.
 * Showing and cutting text share one UTF-8 decoder, which moves forward on every call, even over
 * broken bytes.
 */
#include "online/mensagens.h"

#include <algorithm>

#include "net/codigo.h"
#include "platform/folha_de_letras.h"
#include "race_rules/curso.h"
#include "race_rules/linha_de_texto.h"

namespace {

// Eight places of 21 bytes and their spaces fit.
constexpr std::size_t maximo_do_valor = 200;

LeituraDoSalao certa() { return {true, ""}; }
LeituraDoSalao errada(std::string porque) { return {false, std::move(porque)}; }

// The attributes of `a`, each once and each one of `conhecidos`: the value
// of each known one in `valores` (in their order), "" when absent.
LeituraDoSalao separar(const Atributos& a, std::initializer_list<const char*> conhecidos,
                       std::vector<std::string>& valores, std::vector<bool>& presentes)
{
    // Every known attribute gets a slot, so callers can index by the order of their own list
    // without checking sizes. `presentes` tells an attribute given as empty from one not given at
    // all, which the values alone cannot.
    valores.assign(conhecidos.size(), "");
    presentes.assign(conhecidos.size(), false);
    for (const Atributo& at : a) {
        if (at.nome == "xmlns")
            continue;
        const auto k = std::find_if(conhecidos.begin(), conhecidos.end(),
                                    [&](const char* c) { return at.nome == c; });
        // This name is a stranger's text, so it is shortened and redrawn for display. The messages
        // further down can quote the name as it is, because by then it equals a known one.
        if (k == conhecidos.end())
            return errada("an unknown attribute '" + para_mostrar(at.nome, 16) + "'");
        const std::size_t i = static_cast<std::size_t>(k - conhecidos.begin());
        if (presentes[i])
            return errada("the attribute '" + at.nome + "' twice");
        if (at.valor.size() > maximo_do_valor)
            return errada("the attribute '" + at.nome + "' longer than 200 bytes");
        presentes[i] = true;
        valores[i] = at.valor;
    }
    return certa();
}

// Digits only, at most `digitos` of them, from minimo to maximo.
bool numero_de(std::string_view t, std::size_t digitos, int minimo, int maximo, int& n)
{
    // The length is tested apart from the value, so leading zeros cannot stretch a number: with a
    // limit of 5, "000080" is refused although 80 is in range.
    return t.size() <= digitos && numero(t, minimo, maximo, n);
}

// "1.1.0": digits and dots, starting and ending with a digit.
bool versao(const std::string& v)
{
    // The emptiness test must come first, as front() and back() need at least one character.
    return !v.empty() && v.size() <= 16 && v.front() != '.' && v.back() != '.' &&
           std::all_of(v.begin(), v.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) &&
           v.find("..") == std::string::npos;
}

} // namespace

bool ler_candidato(const std::string& t, Candidato& c)
{
    const std::size_t dois = t.find(':');
    if (dois == std::string::npos)
        return false;
    const std::string endereco = t.substr(0, dois);
    int porta = 0;
    if (!numero_de(std::string_view(t).substr(dois + 1), 5, 1, 65535, porta))
        return false;
    int partes = 0;
    std::size_t inicio = 0;
    while (true) {
        const std::size_t ponto = endereco.find('.', inicio);
        int n = 0;
        // At the last part `ponto` is npos and the subtraction gives a huge count, which substr
        // cuts to what is left of the text.
        if (!numero_de(std::string_view(endereco).substr(inicio, ponto - inicio), 3, 0, 255, n))
            return false;
        ++partes;
        if (ponto == std::string::npos)
            break;
        inicio = ponto + 1;
    }
    // The loop accepts any number of parts; only here are "1.2.3" and "1.2.3.4.5" turned away.
    if (partes != 4)
        return false;
    c = {endereco, static_cast<std::uint16_t>(porta)};
    return true;
}

namespace {

LeituraDoSalao o_elemento(std::string_view nome, const char* esperado)
{
    if (nome != esperado)
        return errada("not a '" + std::string(esperado) + "' but '" + para_mostrar(nome, 16) + "'");
    return certa();
}

// One UTF-8 character from `t` at `i` (moved past it); 0xFFFD for a byte
// that does not start or end a well-formed one (moved past that byte).
char32_t proximo(std::string_view t, std::size_t& i)
{
    const auto b = static_cast<unsigned char>(t[i]);
    // The first byte tells how many bytes follow: 0xC3 starts a two-byte character, so n is 1. A
    // byte that can only continue a character, or starts none, gives -1.
    int n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // A character cut off by the end of the text is refused before its missing bytes are read.
    // Callers must pass `i` inside the text, since t[i] is read without a check.
    if (n < 0 || i + static_cast<std::size_t>(n) >= t.size() + (n == 0 ? 1 : 0)) {
        ++i;
        return n == 0 ? b : 0xFFFD;
    }
    // The mask keeps the first byte's payload, one bit fewer for each byte that follows. For C3
    // A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives 0xE9.
    char32_t c = n == 0 ? b : b & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        const auto m = static_cast<unsigned char>(t[i + static_cast<std::size_t>(k)]);
        if ((m & 0xC0) != 0x80) {
            // Only the first byte is given up, so the byte that broke the sequence is tried next
            // as a start of its own: after a stray 0xC3, an 'A' is still read as 'A'.
            ++i;
            return 0xFFFD;
        }
        c = c << 6 | (m & 0x3F);
    }
    // Overlong forms, surrogates and beyond Unicode are not characters.
    static constexpr char32_t menor[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is refused: each character
    // has one accepted spelling.
    if (c < menor[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(n) + 1;
    return c;
}

void utf8(char32_t c, std::string& t)
{
    if (c < 0x80) {
        t += static_cast<char>(c);
    } else if (c < 0x800) {
        t += static_cast<char>(0xC0 | c >> 6);
        t += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        t += static_cast<char>(0xE0 | c >> 12);
        t += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        t += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

LeituraDoSalao ler_anuncio(std::string_view nome, const Atributos& a, Anuncio& saida)
{
    if (LeituraDoSalao l = o_elemento(nome, "jogo"); !l.certa)
        return l;
    std::vector<std::string> v;
    std::vector<bool> tem;
    if (LeituraDoSalao l = separar(a, {"versao", "regata", "curso"}, v, tem); !l.certa)
        return l;
    if (!tem[0] || !versao(v[0]))
        return errada("no version, or not one");
    // The attribute is required: when absent its value is "", which fails here too.
    if (v[1] != "0" && v[1] != "1")
        return errada("'regata' is neither 0 nor 1");
    Anuncio n;
    n.versao = v[0];
    n.regata = v[1] == "1";
    int curso = 0;
    if (n.regata && !numero_de(v[2], 6, menor_curso, maior_curso, curso))
        return errada("a race with no course, or not one");
    // Presence is tested rather than the value, so even an empty course is refused when there is
    // no race.
    if (!n.regata && tem[2])
        return errada("a course without a race");
    n.curso = curso;
    saida = n;
    return certa();
}

LeituraDoSalao ler_pedido(std::string_view nome, const Atributos& a)
{
    if (LeituraDoSalao l = o_elemento(nome, "pedido"); !l.certa)
        return l;
    std::vector<std::string> v;
    std::vector<bool> tem;
    if (LeituraDoSalao l = separar(a, {"versao"}, v, tem); !l.certa)
        return l;
    if (!tem[0] || !versao(v[0]))
        return errada("no version, or not one");
    return certa();
}

LeituraDoSalao ler_aceite(std::string_view nome, const Atributos& a, Aceite& saida)
{
    if (LeituraDoSalao l = o_elemento(nome, "aceite"); !l.certa)
        return l;
    std::vector<std::string> v;
    std::vector<bool> tem;
    if (LeituraDoSalao l = separar(a, {"codigo", "candidatos"}, v, tem); !l.certa)
        return l;
    std::uint64_t codigo = 0;
    if (!tem[0] || !ler_codigo(v[0].c_str(), codigo))
        return errada("no session code, or not one");
    Aceite n;
    // The code is kept as rewritten from the number read, not as received, so the result has this
    // program's own spelling.
    n.codigo = codigo_em_texto(codigo);
    // Places one space apart, at least one: two spaces, or one at an end,
    // make an empty place.
    for (const std::string_view lugar : palavras(v[1])) {
        Candidato c;
        if (!ler_candidato(std::string(lugar), c))
            return errada("a place that is not ADDRESS:PORT");
        // Tested before adding, so the list never passes the maximum; a further place refuses the
        // whole answer instead of being dropped.
        if (n.candidatos.size() == maximo_de_candidatos)
            return errada("more than 8 places");
        n.candidatos.push_back(c);
    }
    saida = n;
    return certa();
}

LeituraDoSalao ler_servico(std::string_view nome, const Atributos& a, Servico& saida)
{
    if (LeituraDoSalao l = o_elemento(nome, "service"); !l.certa)
        return l;
    std::vector<std::string> v;
    std::vector<bool> tem;
    // The positions in this list are the indices used below. The last three names are listed so
    // that a service carrying them is not refused as unknown; their values are not used.
    if (LeituraDoSalao l = separar(a, {"type", "host", "port", "transport", "username", "password", "expires",
                                       "restricted", "name"},
                                   v, tem);
        !l.certa)
        return l;
    Servico n;
    if (v[0] != "stun" && v[0] != "turn")
        return errada("a service neither STUN nor TURN");
    n.turn = v[0] == "turn";
    // A host name's letters, digits, dots and dashes, or an address.
    const bool host = !v[1].empty() && v[1].size() <= 64 && v[1].front() != '.' && v[1].front() != '-' &&
                      std::all_of(v[1].begin(), v[1].end(), [](char c) {
                          return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                 c == '.' || c == '-';
                      });
    if (!host)
        return errada("a service with no host, or not one");
    n.host = v[1];
    int porta = 0;
    if (!numero_de(v[2], 5, 1, 65535, porta))
        return errada("a service with no port, or not one");
    n.porta = static_cast<std::uint16_t>(porta);
    if (tem[3] && v[3] != "udp" && v[3] != "tcp")
        return errada("a transport neither udp nor tcp");
    // With no transport given the value is "", so the service counts as UDP.
    n.tcp = v[3] == "tcp";
    // TURN's credentials: visible characters, no spaces.
    const auto visivel = [](const std::string& t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c > ' ' && c < 127; });
    };
    if (n.turn && (!visivel(v[4]) || !visivel(v[5])))
        return errada("a relay with no user name or password, or not ones");
    // A STUN service may arrive with credentials; they are neither checked nor copied.
    if (n.turn) {
        n.usuario = v[4];
        n.senha = v[5];
    }
    saida = n;
    return certa();
}

std::string escrever_anuncio(const Anuncio& a)
{
    std::string t = std::string("<jogo xmlns='") + ns_do_salao + "' versao='" + a.versao + "' regata='" +
                    (a.regata ? "1" : "0") + "'";
    if (a.regata)
        t += " curso='" + std::to_string(a.curso) + "'";
    return t + "/>";
}

// The version is joined to the text around it at compile time, so BARCOS_VERSION must be a string
// literal.
std::string escrever_pedido() { return std::string("<pedido xmlns='") + ns_do_salao + "' versao='" BARCOS_VERSION "'/>"; }

std::string escrever_aceite(const Aceite& a)
{
    std::string lugares;
    // The separator goes before every place but the first, leaving no space at either end, as
    // ler_aceite requires.
    for (const Candidato& c : a.candidatos)
        lugares += (lugares.empty() ? "" : " ") + c.endereco + ":" + std::to_string(c.porta);
    return std::string("<aceite xmlns='") + ns_do_salao + "' codigo='" + a.codigo + "' candidatos='" + lugares + "'/>";
}

std::string para_mostrar(std::string_view t, std::size_t maximo)
{
    std::string saida;
    std::size_t n = 0;
    // The limit counts characters, not bytes: `i` moves by whole characters inside proximo while
    // `n` goes up by one. A broken byte uses up one place as well.
    for (std::size_t i = 0; i < t.size() && n < maximo; ++n) {
        // As the sheet draws it: small letters as capitals, others as '?'.
        const int celula = folha_de_letras::celula_de(proximo(t, i));
        utf8(celula >= 0 ? folha_de_letras::caracteres[celula] : U'?', saida);
    }
    return saida;
}

std::string nome_do_jogador(std::string_view opcao, const char* login, unsigned sorteio)
{
    // The option wins over the login name, and a null or empty login falls through to a drawn
    // name.
    std::string_view nome = !opcao.empty() ? opcao : login && *login ? std::string_view(login) : "";
    if (nome.empty()) {
        // The remainder has at most four digits, so the padding count cannot go below zero: 42
        // becomes "PLAYER0042".
        const std::string n = std::to_string(sorteio % 10000);
        return "PLAYER" + std::string(4 - n.size(), '0') + n;
    }
    return cortar(nome, maximo_do_nome);
}

std::string cortar(std::string_view t, std::size_t caracteres)
{
    std::size_t i = 0;
    // Decoding serves only to find where to cut: the bytes kept are the original ones, and a
    // well-formed character is never split. A text shorter than the limit comes back whole.
    for (std::size_t n = 0; i < t.size() && n < caracteres; ++n)
        proximo(t, i);
    return std::string(t.substr(0, i));
}
