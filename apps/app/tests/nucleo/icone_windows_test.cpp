// The default window icon read from the program file, in a program that carries the
// application's own resources (and two more icons for the mask and monochrome cases).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "nucleo/icone.hpp"
#include "ulvane/versao.hpp"

namespace {

// One resource of this program as bytes.
std::string recurso(LPCWSTR id, LPCWSTR tipo) {
    // A null module handle means the running executable, so this finds the resources linked into
    // the test program itself. An id that is absent under this type gives an empty string.
    HRSRC achado = FindResourceW(nullptr, id, tipo);
    if (achado == nullptr) return {};
    HGLOBAL carregado = LoadResource(nullptr, achado);
    auto dados = static_cast<const char*>(LockResource(carregado));
    // Resource data has no terminating zero, so the length must come from SizeofResource. The
    // bytes belong to the loaded module and need no release; the string is a separate copy.
    return std::string(dados, SizeofResource(nullptr, achado));
}

// Reads a T at any byte offset. The memcpy matters because icon records put 32-bit fields at
// offsets that need not be aligned for a direct pointer read. Nothing checks the range: the caller
// must know that posicao + sizeof(T) fits in bytes.
template <typename T>
T ler(const std::string& bytes, std::size_t posicao) {
    T valor;
    std::memcpy(&valor, bytes.data() + posicao, sizeof valor);
    return valor;
}

// The 32 x 32 image of icon.ico as R, G, B, A, rows top-down: what the loader must give back.
std::vector<std::uint8_t> imagem_de_32_do_ico() {
    auto ico = recurso(MAKEINTRESOURCEW(4), RT_RCDATA);
    auto n = ler<std::uint16_t>(ico, 4);
    for (std::size_t i = 0; i < n; ++i) {
        // The file header takes 6 bytes and each directory entry 16, so entry 2 starts at byte 38.
        // The first byte of an entry is the image width.
        std::size_t entrada = 6 + 16 * i;
        if (static_cast<unsigned char>(ico[entrada]) != 32) continue;
        // The field at entry + 12 is the image's offset from the start of the whole file, not from
        // the entry.
        auto inicio = ler<std::uint32_t>(ico, entrada + 12) + 40;  // after BITMAPINFOHEADER
        std::vector<std::uint8_t> rgba(32 * 32 * 4);
        for (std::size_t y = 0; y < 32; ++y)
            for (std::size_t x = 0; x < 32; ++x) {
                // Bottom-up B, G, R, A.
                auto p = ico.data() + inicio + ((31 - y) * 32 + x) * 4;
                // The source row is flipped and the target row is not: for y = 0, p starts 31 * 32
                // * 4 = 3968 bytes into the pixels while q starts at 0.
                auto q = rgba.data() + (y * 32 + x) * 4;
                q[0] = p[2], q[1] = p[1], q[2] = p[0], q[3] = p[3];
            }
        return rgba;
    }
    // With no 32-pixel entry the result is empty, which cannot equal the 4096 bytes of a 32 x 32
    // icon, so the comparison fails instead of passing by accident.
    return {};
}

TEST(IconePadrao, OsPixelsDoTamanhoGrandeDoSistema) {
    // The expected size is worked out from the current system metrics, so the size checks hold
    // whatever scaling the machine uses.
    auto [largura, altura] =
        nucleo::tamanho_do_icone(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    auto icone = nucleo::icone_padrao();
    ASSERT_TRUE(icone.has_value());
    EXPECT_EQ(icone->largura, static_cast<std::uint32_t>(largura));
    EXPECT_EQ(icone->altura, static_cast<std::uint32_t>(altura));
    ASSERT_EQ(icone->rgba.size(), static_cast<std::size_t>(largura) * altura * 4);
    // Skipping comes after the size checks, so those still count on a machine with other metrics;
    // only the pixel comparison depends on 32 x 32.
    if (largura != 32 || altura != 32) GTEST_SKIP() << "large icons are not 32 x 32 here";
    // The 32-pixel image unscaled: same pixels, rows top-down, red first, its own alpha.
    EXPECT_EQ(icone->rgba, imagem_de_32_do_ico());
}

TEST(IconePadrao, SemAlfaATransparenciaVemDaMascara) {
    auto icone = nucleo::icone_do_recurso(2);
    ASSERT_TRUE(icone.has_value());
    ASSERT_EQ(icone->largura, 32u);
    // The row length 32 is fixed here, which is why the width is asserted first. Pixel (31, 31)
    // starts at (31 * 32 + 31) * 4 = 4092, the last four bytes of the image.
    auto pixel = [&](int x, int y) {
        auto p = icone->rgba.data() + (y * 32 + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // A transparent pixel keeps its colour: only the fourth value goes to 0, while red stays 255.
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{255, 0, 0, 0}));     // top: transparent, red
    EXPECT_EQ(pixel(31, 0), (std::vector<int>{0, 0, 255, 0}));    // blue
    EXPECT_EQ(pixel(0, 31), (std::vector<int>{255, 0, 0, 255}));  // bottom: opaque
    EXPECT_EQ(pixel(31, 31), (std::vector<int>{0, 0, 255, 255}));
}

TEST(IconePadrao, MonocromaticoOuAusenteNaoDaIcone) {
    EXPECT_FALSE(nucleo::icone_do_recurso(3).has_value());
    EXPECT_FALSE(nucleo::icone_do_recurso(999).has_value());
}

TEST(IconePadrao, NenhumaAlcaFica) {
    // One call before the baseline lets handles that are created once and then kept be counted in
    // it, so they do not look like a leak later.
    nucleo::icone_padrao();
    auto gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    auto user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    // Each round also takes the path of resource 3, which yields no icon but must still release
    // whatever it opened. One handle lost per round would raise a count by 200.
    for (int i = 0; i < 200; ++i) {
        nucleo::icone_padrao();
        nucleo::icone_do_recurso(2);
        nucleo::icone_do_recurso(3);
    }
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi);
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user);
}

TEST(IconePadrao, MetricaAbaixoDeUmViraTrintaEDois) {
    EXPECT_EQ(nucleo::tamanho_do_icone(0, 0), std::make_pair(32, 32));
    // Each side is replaced on its own: -1 becomes 32 while the valid 48 beside it stays.
    EXPECT_EQ(nucleo::tamanho_do_icone(-1, 48), std::make_pair(32, 48));
    EXPECT_EQ(nucleo::tamanho_do_icone(64, 64), std::make_pair(64, 64));
}

// The rest of the program file's resources: seven icon sizes, the version, the manifest.
TEST(RecursosDoPrograma, GrupoVersaoEManifesto) {
    auto grupo = recurso(MAKEINTRESOURCEW(32512), RT_GROUP_ICON);
    ASSERT_GE(grupo.size(), 6u);
    // This must stop the test on failure, because the loop below reads seven entries without
    // looking at the size again.
    ASSERT_EQ(ler<std::uint16_t>(grupo, 4), 7);
    std::vector<int> lados;
    for (std::size_t i = 0; i < 7; ++i) {
        // Entries in a group resource are 14 bytes, not the 16 of an .ico file, because they end
        // in a 2-byte id instead of a 4-byte offset. The cast keeps 128 from turning negative
        // where char is signed.
        int lado = static_cast<unsigned char>(grupo[6 + 14 * i]);
        // One byte cannot hold 256, so the format stores it as 0.
        lados.push_back(lado == 0 ? 256 : lado);
        EXPECT_EQ(ler<std::uint16_t>(grupo, 6 + 14 * i + 6), 32);  // bits per pixel
    }
    EXPECT_EQ(lados, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));

    wchar_t nome[MAX_PATH];
    GetModuleFileNameW(nullptr, nome, MAX_PATH);
    DWORD tamanho = GetFileVersionInfoSizeW(nome, nullptr);
    ASSERT_GT(tamanho, 0u);
    std::vector<char> versao(tamanho);
    ASSERT_TRUE(GetFileVersionInfoW(nome, 0, tamanho, versao.data()));
    VS_FIXEDFILEINFO* fixa = nullptr;
    UINT n = 0;
    // The pointer returned for the root block points into versao, as do the strings queried below,
    // so that buffer must outlive them.
    ASSERT_TRUE(VerQueryValueW(versao.data(), L"\\", reinterpret_cast<void**>(&fixa), &n));
    // Each half packs two 16-bit numbers, high word first: 0x00000001 is 0.1 and 0x00010000 is
    // 1.0, giving file version 0.1.1.0.
    EXPECT_EQ(fixa->dwFileVersionMS, 0x00000001u);
    EXPECT_EQ(fixa->dwFileVersionLS, 0x00010000u);
    EXPECT_EQ(fixa->dwProductVersionMS, 0x00000001u);
    wchar_t* texto = nullptr;
    // Placing L"" before the narrow ULVANE_VERSAO literal makes the compiler join both into one
    // wide string.
    for (auto [chave, esperado] : {std::pair{L"ProductName", L"Ulvane Trasmov"},
                                   {L"FileDescription", L"Ulvane Trasmov"},
                                   {L"FileVersion", L"" ULVANE_VERSAO},
                                   {L"ProductVersion", L"" ULVANE_VERSAO}}) {
        // The strings sit under a block named by language and code page in hexadecimal: 0000 is
        // neutral and 04b0 is 1200, UTF-16. A program built with another pair would not be found
        // here.
        std::wstring caminho = std::wstring(L"\\StringFileInfo\\000004b0\\") + chave;
        ASSERT_TRUE(
            VerQueryValueW(versao.data(), caminho.c_str(), reinterpret_cast<void**>(&texto), &n));
        EXPECT_EQ(std::wstring(texto), esperado);
    }

    auto manifesto = recurso(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    EXPECT_NE(manifesto.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifesto.find("version=\"6.0.0.0\""), std::string::npos);
}

}  // namespace
