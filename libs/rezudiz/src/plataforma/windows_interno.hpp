// What the windows_*.cpp files share. The layer is built on Win32 wide-character calls: every
// path reaches the system through para_o_sistema in its \\?\ form, so each entry is opened by its
// exact name whatever its length; errors are GetLastError codes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <expected>
#include <string>

#include "plataforma/nativo.hpp"

namespace rezudiz::plataforma::nativo {

inline constexpr DWORD COMPARTILHAR_TUDO = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
inline constexpr DWORD SEM_SEGUIR = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;

inline const wchar_t* w(const std::u16string& s) {
    return reinterpret_cast<const wchar_t*>(s.c_str());
}
inline wchar_t* w(char16_t* s) { return reinterpret_cast<wchar_t*>(s); }

inline ErroSistema erro_win32() {
    return ErroSistema::de_codigo(static_cast<std::int32_t>(GetLastError()));
}

inline HANDLE alca_de(const Arquivo& a) { return reinterpret_cast<HANDLE>(a.alca()); }

inline Tempo tempo_de(FILETIME ft) {
    return static_cast<Tempo>((static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) |
                              ft.dwLowDateTime);
}

// The metadata of an open handle, the reparse tag included.
std::expected<Metadados, ErroSistema> de_alca(HANDLE h);

// Opens or creates through CreateFileW with full sharing.
std::expected<Arquivo, ErroSistema> criar(const Caminho& caminho, DWORD acesso, DWORD disposicao,
                                          DWORD bandeiras);

}  // namespace rezudiz::plataforma::nativo
