// STUN's binding: the request's bytes, and a table of answers: the one that
// says the address (XOR-mapped, or plain), and what a stranger or a broken
// server might send instead, each refused without reading past its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "net/stun.h"

namespace {

// Hand-built datagrams are run past ler_resposta_stun, and the request is compared byte by byte.
// This transaction ties the tests together: the request must carry it, answer() copies it into its
// replies, and the reader gets it to match against. Accepted answers are judged by the address
// left in an EnderecoVisto, refused ones also by that address staying as it was.
const std::uint8_t id[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// An answer to `id` with the given attributes after the header.
std::vector<std::uint8_t> answer(const std::vector<std::uint8_t>& attributes, std::uint16_t type = 0x0101)
{
    // The length field counts the attributes without the 20 bytes of header: 12 for xor_mapped, in
    // a datagram of 32. Nothing is padded here, so a test can make a length that is no multiple of
    // 4.
    std::vector<std::uint8_t> d(20 + attributes.size());
    const std::uint8_t head[8] = {std::uint8_t(type >> 8), std::uint8_t(type), std::uint8_t(attributes.size() >> 8),
                                  std::uint8_t(attributes.size()), 0x21, 0x12, 0xA4, 0x42};
    std::copy(head, head + 8, d.begin());
    std::copy(id, id + 12, d.begin() + 8);
    std::copy(attributes.begin(), attributes.end(), d.begin() + 20);
    return d;
}

// 127.0.0.1:4000, XOR-mapped and plain.
const std::vector<std::uint8_t> xor_mapped = {0x00, 0x20, 0x00, 0x08, 0x00, 0x01, 0x0f ^ 0x21, 0xa0 ^ 0x12,
                                              0x7f ^ 0x21, 0x00 ^ 0x12, 0x00 ^ 0xa4, 0x01 ^ 0x42};
// Stored as it is: 0x0fa0 is port 4000, then 10.0.0.9. The address differs from the one in
// xor_mapped, so a test with both attributes can tell which was taken.
const std::vector<std::uint8_t> mapped = {0x00, 0x01, 0x00, 0x08, 0x00, 0x01, 0x0f, 0xa0, 10, 0, 0, 9};

TEST(Stun, TheRequestIsABindingWithTheCookieAndTheTransaction)
{
    std::uint8_t r[tamanho_do_pedido_stun];
    escrever_pedido_stun(id, r);
    const std::uint8_t head[8] = {0x00, 0x01, 0x00, 0x00, 0x21, 0x12, 0xA4, 0x42};
    EXPECT_EQ(std::vector<std::uint8_t>(r, r + 8), std::vector<std::uint8_t>(head, head + 8));
    EXPECT_EQ(std::vector<std::uint8_t>(r + 8, r + 20), std::vector<std::uint8_t>(id, id + 12));
}

TEST(Stun, TheAnswerSaysTheAddressSeen)
{
    EnderecoVisto v;
    auto a = answer(xor_mapped);
    ASSERT_EQ(ler_resposta_stun(a.data(), a.size(), id, v), LeituraDoStun::CERTA);
    EXPECT_EQ(v.texto(), "127.0.0.1:4000");
    a = answer(mapped);
    ASSERT_EQ(ler_resposta_stun(a.data(), a.size(), id, v), LeituraDoStun::CERTA);
    EXPECT_EQ(v.texto(), "10.0.0.9:4000");
    // Both: the XOR-mapped one, whichever comes first; an unknown attribute is passed over.
    std::vector<std::uint8_t> both = mapped;
    // The value is 3 bytes long but takes up 4: a reader that moved on by 3 would start at the
    // padding and misread the XOR-mapped attribute behind it.
    both.insert(both.end(), {0x80, 0x22, 0x00, 0x03, 'a', 'b', 'c', 0});
    both.insert(both.end(), xor_mapped.begin(), xor_mapped.end());
    a = answer(both);
    ASSERT_EQ(ler_resposta_stun(a.data(), a.size(), id, v), LeituraDoStun::CERTA);
    EXPECT_EQ(v.texto(), "127.0.0.1:4000");
}

TEST(Stun, WhatIsNotTheAnswerIsToldApartAndNothingIsReadPastItsEnd)
{
    const std::uint8_t other[12] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    std::vector<std::uint8_t> cut = answer(xor_mapped);
    cut.pop_back();
    std::vector<std::uint8_t> long_length = answer(xor_mapped);
    // Only the header's claim grows: 40 bytes of attributes where 12 follow. As 40 is a multiple
    // of 4, the row tests the bound and not the alignment.
    long_length[3] = 40;
    std::vector<std::uint8_t> attribute_past_end = answer({0x00, 0x20, 0x00, 0x10, 0, 1, 0, 0});
    std::vector<std::uint8_t> ipv6 = answer({0x00, 0x20, 0x00, 0x14, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<std::uint8_t> family_9 = answer({0x00, 0x20, 0x00, 0x08, 0, 9, 0, 0, 0, 0, 0, 0});
    std::vector<std::uint8_t> port_0 = answer({0x00, 0x01, 0x00, 0x08, 0, 1, 0, 0, 1, 2, 3, 4});
    // Two bytes of value end at the family; the two after them are padding that keeps the total a
    // multiple of 4.
    std::vector<std::uint8_t> short_address = answer({0x00, 0x01, 0x00, 0x02, 0, 1, 0, 0});
    std::vector<std::uint8_t> odd_length = answer({0x00, 0x01, 0x00});
    // OUTRA is for what does not answer this request: too short to tell, or another type, cookie
    // or transaction. DANIFICADA is for a header that matches with no usable address behind it.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const std::uint8_t* transaction;
        LeituraDoStun expected;
    } cases[] = {
        {"an empty datagram", {}, id, LeituraDoStun::OUTRA},
        {"a game's packet", {0x80, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, id,
         LeituraDoStun::OUTRA},
        {"an error answer", answer(xor_mapped, 0x0111), id, LeituraDoStun::OUTRA},
        {"a request", answer({}, 0x0001), id, LeituraDoStun::OUTRA},
        {"another transaction", answer(xor_mapped), other, LeituraDoStun::OUTRA},
        {"no cookie", [] { auto a = answer(xor_mapped); a[4] = 0; return a; }(), id, LeituraDoStun::OUTRA},
        {"cut short", cut, id, LeituraDoStun::DANIFICADA},
        {"a length beyond the datagram", long_length, id, LeituraDoStun::DANIFICADA},
        {"an attribute past the end", attribute_past_end, id, LeituraDoStun::DANIFICADA},
        {"a length not of 4s", odd_length, id, LeituraDoStun::DANIFICADA},
        {"no address at all", answer({}), id, LeituraDoStun::DANIFICADA},
        {"an IPv6 address only", ipv6, id, LeituraDoStun::DANIFICADA},
        {"a family of its own", family_9, id, LeituraDoStun::DANIFICADA},
        {"port 0", port_0, id, LeituraDoStun::DANIFICADA},
        {"an address of two bytes", short_address, id, LeituraDoStun::DANIFICADA},
    };
    for (const auto& c : cases) {
        // A known starting value, so that even a partly written result shows in the text.
        EnderecoVisto v{7, 7};
        // Exactly its bytes: the sanitizer sees any read past them.
        std::vector<std::uint8_t> exact(c.bytes);
        EXPECT_EQ(ler_resposta_stun(exact.data(), exact.size(), c.transaction, v), c.expected) << c.what;
        EXPECT_EQ(v.texto(), "0.0.0.7:7") << c.what << ": a refused answer changes nothing";
    }
}

} // namespace
