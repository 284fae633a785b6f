#!/usr/bin/env bash
# Makes the icon files of the installer list from the page's logo: the logo centred on a
# transparent square, scaled to each size. icon.ico holds the seven sizes the program file
# carries (16 to 256, 32 bits with alpha). Run again when the logo changes; the output is
# committed. Needs ImageMagick (Debian's imagemagick).
set -euo pipefail
cd "$(dirname "$0")"
logo=../../../web/src/componentes/logo.png
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

lado=$(identify -format '%[fx:max(w,h)]' "$logo")
convert "$logo" -background none -gravity center -extent "${lado}x${lado}" "$tmp/quadrado.png"

# No time stamps in the files, so the same logo always gives the same bytes.
png() { convert "$tmp/quadrado.png" -filter Lanczos -resize "$1x$1" -strip \
    -define png:exclude-chunks=date,time -define png:color-type=6 "PNG32:$2"; }
png 32 32x32.png
png 128 128x128.png
png 256 128x128@2x.png

for tamanho in 16 24 32 48 64 128 256; do
    convert "$tmp/quadrado.png" -filter Lanczos -resize "${tamanho}x${tamanho}" -strip \
        "PNG32:$tmp/$tamanho.png"
done
# The 256 image stays PNG inside the .ico; the smaller ones are 32-bit bitmaps with alpha.
convert "$tmp"/{16,24,32,48,64,128,256}.png -strip icon.ico
