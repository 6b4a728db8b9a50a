// libFuzzer target: the reader of the lobby's words. The input is an
// element's name on its first line and "name=value" attributes on the next.
// A word read without a fault must write back to one that reads the same; a
// refused one leaves what it would fill as it was; a name or a line shown
// is at most its length in characters, and the name of a player a prefix
// of what was given.
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "online/mensagens.h"

namespace {

std::size_t caracteres(const std::string& t)
{
    std::size_t n = 0;
    for (const char c : t)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void separar(const std::string& xml, std::string& nome, Atributos& a)
{
    nome = xml.substr(1, xml.find(' ') - 1);
    a.clear();
    static const std::regex atributo(R"((\w+)='([^']*)')");
    for (auto i = std::sregex_iterator(xml.begin(), xml.end(), atributo); i != std::sregex_iterator(); ++i)
        a.push_back({(*i)[1], (*i)[2]});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string texto(reinterpret_cast<const char*>(data), size);
    std::size_t fim = texto.find('\n');
    const std::string nome = texto.substr(0, fim);
    Atributos a;
    while (fim != std::string::npos) {
        const std::size_t inicio = fim + 1;
        fim = texto.find('\n', inicio);
        const std::string linha = texto.substr(inicio, fim == std::string::npos ? fim : fim - inicio);
        const std::size_t igual = linha.find('=');
        a.push_back({linha.substr(0, igual), igual == std::string::npos ? "" : linha.substr(igual + 1)});
    }
    const Anuncio anuncio_antes{"9", true, 5};
    Anuncio anuncio = anuncio_antes;
    if (ler_anuncio(nome, a, anuncio).certa) {
        std::string n;
        Atributos de_novo;
        separar(escrever_anuncio(anuncio), n, de_novo);
        Anuncio lido;
        if (!ler_anuncio(n, de_novo, lido).certa || !(lido == anuncio))
            std::abort();
    } else if (!(anuncio == anuncio_antes)) {
        std::abort();
    }
    Aceite aceite;
    if (ler_aceite(nome, a, aceite).certa) {
        std::string n;
        Atributos de_novo;
        separar(escrever_aceite(aceite), n, de_novo);
        Aceite lido;
        if (!ler_aceite(n, de_novo, lido).certa || !(lido == aceite) || aceite.candidatos.empty() ||
            aceite.candidatos.size() > maximo_de_candidatos)
            std::abort();
    } else if (!aceite.codigo.empty() || !aceite.candidatos.empty()) {
        std::abort();
    }
    ler_pedido(nome, a);
    Servico servico;
    if (ler_servico(nome, a, servico).certa &&
        (servico.host.empty() || !servico.porta || (servico.turn && (servico.usuario.empty() || servico.senha.empty()))))
        std::abort();
    if (caracteres(para_mostrar(texto, maximo_da_linha)) > maximo_da_linha)
        std::abort();
    const std::string jogador = nome_do_jogador(texto, "login", 7);
    if (caracteres(jogador) > maximo_do_nome || (!texto.empty() && texto.rfind(jogador, 0) != 0))
        std::abort();
    return 0;
}
