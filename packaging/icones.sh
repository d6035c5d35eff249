#!/usr/bin/env bash
# Renders the icon's PNGs (hicolor theme sizes) and the window icon's XPM data:
# the small sizes from their own drawings in packaging/petites-icones/, on
# whole pixels, the others from packaging/icons/hicolor/scalable/apps/vrillonet.svg.
# Run it after a change of a picture and commit what it writes.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/.."

svg=packaging/icons/hicolor/scalable/apps/vrillonet.svg
for taille in 16 22 24 32 48 64 128 256; do
  dossier=packaging/icons/hicolor/${taille}x${taille}/apps
  dessin=packaging/petites-icones/vrillonet-$taille.svg
  [ -f "$dessin" ] || dessin=$svg
  mkdir -p "$dossier"
  rsvg-convert -w "$taille" -h "$taille" "$dessin" -o "$dossier/vrillonet.png"
done

# The window icon is compiled in as XPM data, which Qt decodes without any
# image-format plugin. Colours are written in hexadecimal: a colour name
# means one thing to ImageMagick and another to Qt ("green"). XPM knows only
# opaque and transparent ("None") pixels: a partly transparent one is an error.
xpm() {
  convert "$1" -alpha on -depth 8 txt:- | awk -v nom="$2" -v fichier="$1" '
    BEGIN { symboles = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+@" }
    /^[0-9]/ {
      split($1, xy, /[,:]/)
      alpha = substr($3, 8, 2)
      if (alpha == "00") couleur = "None"
      else if (alpha == "FF") couleur = substr($3, 1, 7)
      else { print fichier ": a partly transparent pixel at " $1 > "/dev/stderr"; erreur = 1; exit 1 }
      if (!(couleur in rang)) { rang[couleur] = nombre++; ordre[nombre] = couleur }
      pixel[xy[2], xy[1]] = couleur
      if (xy[1] + 1 > largeur) largeur = xy[1] + 1
      if (xy[2] + 1 > hauteur) hauteur = xy[2] + 1
    }
    function symbole(r) {
      return largeur_symbole == 1 ? substr(symboles, r + 1, 1) \
                                  : substr(symboles, int(r / 64) + 1, 1) substr(symboles, r % 64 + 1, 1)
    }
    END {
      if (erreur) exit 1
      largeur_symbole = nombre <= 64 ? 1 : 2
      print "/* XPM */"
      print "static const char* const " nom "[] = {"
      printf "\"%d %d %d %d\",\n", largeur, hauteur, nombre, largeur_symbole
      for (i = 1; i <= nombre; i++) printf "\"%s c %s\",\n", symbole(rang[ordre[i]]), ordre[i]
      for (y = 0; y < hauteur; y++) {
        ligne = ""
        for (x = 0; x < largeur; x++) ligne = ligne symbole(rang[pixel[y, x]])
        printf "\"%s\"%s\n", ligne, y < hauteur - 1 ? "," : ""
      }
      print "};"
    }'
}
: >resources/icone_vrillonet.xpm
for taille in 16 32 48; do
  xpm "packaging/icons/hicolor/${taille}x${taille}/apps/vrillonet.png" "icone_vrillonet_$taille" \
    >>resources/icone_vrillonet.xpm
done
