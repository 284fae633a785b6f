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
linha() {  # what, ours, unit, peer name, peer figure
    python3 -c "print(f'$1: ours {$2:.3f} $3 | peer ($4) {$5:.3f} $3 | ratio {$2/$5:.2f}')"
}

limpar() { rm -rf "$@"; mkdir -p "$@"; }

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
