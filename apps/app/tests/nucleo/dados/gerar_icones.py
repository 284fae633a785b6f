#!/usr/bin/env python3
"""Writes the two icons the icon loader's tests carry besides the application's own: a 32-bit
icon whose alpha bytes are all 0 (its transparency is in the mask), and a monochrome one. Run
again only to change them; the output is committed."""
import struct

LADO = 32


def ico(bitmap: bytes) -> bytes:
    return struct.pack('<HHH', 0, 1, 1) + struct.pack(
        '<BBBBHHII', LADO, LADO, 0, 0, 1, struct.unpack_from('<H', bitmap, 14)[0], len(bitmap),
        6 + 16) + bitmap


def cabecalho(bits: int, cores: int = 0) -> bytes:
    # The height counts the colour image and the mask together.
    return struct.pack('<IiiHHIIiiII', 40, LADO, 2 * LADO, 1, bits, 0, 0, 0, 0, cores, 0)


def mascara(transparente) -> bytes:
    """1 bit per pixel, rows bottom-up, each row padded to 4 bytes; 1 is transparent."""
    linhas = []
    for y in reversed(range(LADO)):
        valor = 0
        for x in range(LADO):
            valor = (valor << 1) | (1 if transparente(x, y) else 0)
        linhas.append(valor.to_bytes(LADO // 8, 'big'))
    return b''.join(linhas)


def sem_alfa() -> bytes:
    # Left half red, right half blue (stored B, G, R, A with A = 0); the top half is transparent.
    pixels = []
    for y in reversed(range(LADO)):
        for x in range(LADO):
            pixels.append(bytes((0, 0, 255, 0)) if x < LADO // 2 else bytes((255, 0, 0, 0)))
    return cabecalho(32) + b''.join(pixels) + mascara(lambda x, y: y < LADO // 2)


def monocromatico() -> bytes:
    paleta = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    cor = mascara(lambda x, y: (x // 4 + y // 4) % 2 == 0)
    return cabecalho(1, 2) + paleta + cor + mascara(lambda x, y: False)


with open('sem_alfa.ico', 'wb') as f:
    f.write(ico(sem_alfa()))
with open('monocromatico.ico', 'wb') as f:
    f.write(ico(monocromatico()))
