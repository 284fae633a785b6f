# Shared by the package benchmarks (scripts/bancada/pacote and receber): the data both run on,
# made once under $BANCADA_DADOS/pacote, and the helpers that time and print. Sourced, never run.

dados_do_pacote="$BANCADA_DADOS/pacote"
motor="$BANCADA_BUILD/libs/rezudiz/rezudiz_pacote_bancada"
rodadas=${BANCADA_RODADAS:-3}
mkdir -p "$dados_do_pacote"

# Drops the cached pages of files (folders are walked), after syncing them.
esquecer() {
    python3 - "$@" <<'PY'
import os, sys
def largar(caminho):
    fd = os.open(caminho, os.O_RDONLY)
    try:
        os.fsync(fd)
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    finally:
        os.close(fd)
for raiz in sys.argv[1:]:
    if os.path.isdir(raiz):
        for pasta, _, arquivos in os.walk(raiz):
            for a in arquivos:
                largar(os.path.join(pasta, a))
    else:
        largar(raiz)
PY
}

agora() { echo "$EPOCHREALTIME"; }
menos() { python3 -c "print(f'{$1 - $2:.3f}')"; }
mediana() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

# One row: our median and the peer's, each with its spread (lowest-highest of the runs), their
# ratio and the goal for it ("-" for a row without one). A missed goal is told with the floor of
# this device when one was measured (the least time the device itself needs for the work, as a
# ratio of the peer's time).
#   linha WHAT UNIT PEER GOAL "OUR RUNS" "PEER RUNS" [FLOOR SECONDS] [FLOOR WHAT]
linha() {
    python3 - "$@" <<'PY'
import statistics, sys
o_que, unidade, par, meta, nossos, pares = sys.argv[1:7]
nossos = [float(x) for x in nossos.split()]
pares = [float(x) for x in pares.split()]
n, p = statistics.median(nossos), statistics.median(pares)
razao = n / p
texto = (f"{o_que}: ours {n:.3f} {unidade} ({min(nossos):.3f}-{max(nossos):.3f}) | "
         f"peer ({par}) {p:.3f} {unidade} ({min(pares):.3f}-{max(pares):.3f}) | "
         f"ratio {razao:.2f}")
if meta == "-":
    print(texto)
    sys.exit(0)
meta = float(meta)
texto += f" | goal <= {meta:.2f}: "
if razao <= meta:
    texto += "met"
elif len(sys.argv) > 8:
    piso = float(sys.argv[7])
    texto += (f"missed; this device's floor ({sys.argv[8]}) is {piso:.3f} {unidade}, "
              f"ratio {piso / p:.2f}")
else:
    texto += "missed"
print(texto)
PY
}

limpar() { rm -rf "$@"; mkdir -p "$@"; }

# Seconds to write the file to `copia` from the page cache and have it on the device: the least
# a verified copy of it needs from this device. The best of three ways: buffered with one flush
# at the end; direct in 64 MiB requests, which keep the device's queue full; and buffered with
# the write-back of each 8 MiB started as soon as it is written, at most 64 MiB waiting, as our
# copy writes. The copy is removed again.
piso_de_escrita() {  # file, copia
    cat "$1" >/dev/null
    local t0 a b c
    t0=$(agora)
    dd if="$1" of="$2" bs=8M conv=fsync status=none
    a=$(menos "$(agora)" "$t0")
    rm -f "$2"
    t0=$(agora)
    dd if="$1" of="$2" bs=64M oflag=direct conv=fsync status=none
    b=$(menos "$(agora)" "$t0")
    rm -f "$2"
    t0=$(agora)
    gravar_em_fluxo "$1" "$2"
    c=$(menos "$(agora)" "$t0")
    rm -f "$2"
    python3 -c "print(min($a, $b, $c))"
}

gravar_em_fluxo() {  # file, copia
    python3 - "$@" <<'PY'
import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
libc.sync_file_range.argtypes = [ctypes.c_int, ctypes.c_int64, ctypes.c_int64, ctypes.c_uint]
ESPERAR_ANTES, GRAVAR, ESPERAR_DEPOIS = 1, 2, 4
TRECHO = 8 << 20
buffer = bytearray(TRECHO)
visao = memoryview(buffer)
fonte = os.open(sys.argv[1], os.O_RDONLY)
alvo = os.open(sys.argv[2], os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
posicao = 0
while n := os.readv(fonte, [buffer]):
    feito = 0
    while feito < n:
        feito += os.write(alvo, visao[feito:n])
    libc.sync_file_range(alvo, posicao, n, GRAVAR)
    if posicao >= 8 * TRECHO:
        libc.sync_file_range(alvo, posicao - 8 * TRECHO, TRECHO,
                             ESPERAR_ANTES | GRAVAR | ESPERAR_DEPOIS)
    posicao += n
os.fsync(alvo)
PY
}

# (a) one 2 GiB file in Documents.
perfil_a="$dados_do_pacote/perfil-a"
grande="$perfil_a/Documents/grande.bin"
fazer_perfil_a() {
    if [ "$(stat -c %s "$grande" 2>/dev/null || echo 0)" != 2147483648 ]; then
        mkdir -p "$perfil_a/Documents"
        head -c 2147483648 /dev/urandom >"$grande"
    fi
}

# (b) 20,000 files of 4 KiB in 20 folders of Documents.
perfil_b="$dados_do_pacote/perfil-b"
fazer_perfil_b() {
    if [ "$(find "$perfil_b/Documents" -type f 2>/dev/null | wc -l)" != 20000 ]; then
        rm -rf "$perfil_b"
        python3 - "$perfil_b/Documents" <<'PY'
import os, sys
raiz = sys.argv[1]
for p in range(20):
    pasta = os.path.join(raiz, f"pasta {p:02d}")
    os.makedirs(pasta)
    for a in range(1000):
        with open(os.path.join(pasta, f"arquivo {a:04d}.dat"), "wb") as f:
            f.write(os.urandom(4096))
PY
    fi
}
