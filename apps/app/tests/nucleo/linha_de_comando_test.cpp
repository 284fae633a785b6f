// Quoting one argument for a Windows command line.
#include <gtest/gtest.h>

#include "nucleo/linha_de_comando.hpp"

namespace {

// Compares each argument in a table with its exact quoted form, then checks a full command line
// built from a program and one argument.
TEST(LinhaDeComando, UmArgumentoCitadoComoOWindowsExige) {
    struct Caso {
        std::u16string argumento;
        std::u16string citado;
    };
    const std::vector<Caso> casos = {
        {u"C:\\Users\\ana", u"C:\\Users\\ana"},
        {u"C:\\Users\\ana\\", u"C:\\Users\\ana\\"},
        {u"", u"\"\""},
        {u"C:\\a b\\c.txt", u"\"C:\\a b\\c.txt\""},
        {u"/select,C:\\a b\\c.txt", u"\"/select,C:\\a b\\c.txt\""},
        {u"C:\\a b\\", u"\"C:\\a b\\\\\""},
        {u"C:\\a b\\\\", u"\"C:\\a b\\\\\\\\\""},
        {u"a\"b", u"\"a\\\"b\""},
        {u"a\\\"b", u"\"a\\\\\\\"b\""},
        {u"\"", u"\"\\\"\""},
        {u"tab\there", u"\"tab\there\""},
        {u"linha\nnova", u"\"linha\nnova\""},
        {u"\\\\servidor\\pasta com espaço\\", u"\"\\\\servidor\\pasta com espaço\\\\\""},
        {u"日本語\\ñ 😀", u"\"日本語\\ñ 😀\""},
    };
    for (const auto& c : casos) EXPECT_EQ(nucleo::citar_argumento(c.argumento), c.citado);
    // The program path is quoted even without spaces, unlike a plain argument.
    EXPECT_EQ(nucleo::linha_de_comando(u"C:\\windows\\explorer.exe", u"/select,C:\\x y"),
              u"\"C:\\windows\\explorer.exe\" \"/select,C:\\x y\"");
}

}  // namespace
