#!/usr/bin/env bash
# What the library decides about the shipped sample of mixed Persian and English text.
set -euo pipefail
zarvel="$1"
sample="$(dirname "$0")/../Tests/data/sample.txt"
echo "== zarvel classify (the shipped sample) =="
"$zarvel" classify --default rtl < "$sample"
echo
echo "== zarvel split --each-line (runs of each line, right-to-left paragraphs) =="
"$zarvel" split --each-line --paragraph rtl < "$sample"
echo
echo "== zarvel split --visual --each-line (each line in display order) =="
"$zarvel" split --visual --each-line --paragraph rtl < "$sample"
echo
echo "== zarvel shape --each-line (each line shaped as one right-to-left run) =="
"$zarvel" shape --each-line < "$sample"
echo
echo "== zarvel date show 2024-03-20 (Nowruz 1403 in every calendar) =="
"$zarvel" date show 2024-03-20
echo
echo "== zarvel date table --calendar Jalali (the turn of the Persian year 1402/1403) =="
"$zarvel" date table --calendar Jalali --from 2024-03-18 --to 2024-03-21
echo
echo "== zarvel layout (the shipped sample's second line wrapped at 260 px in a right-to-left box) =="
"$zarvel" layout --wrap --width 260 --rtl on --align trailing "$(sed -n 2p "$sample")"
echo
picture="$(cd "$(dirname "$zarvel")/../.." && pwd)/demo.png"
echo "== zarvel view: a mixed Persian and English paragraph drawn by the library =="
paragraph="1. نسخهٔ 3.2 نرم‌افزار Zarvel در تاریخ 1403/01/15 منتشر شد. قیمت اشتراک سالانه 1,250,000 تومان است؛ لطفاً پیش از خرید، راهنمای نصب را بخوانید. «بِسْمِ اللّهِ» و «لا إله إلا الله» نیز درست نمایش داده می‌شوند."
"$zarvel" view --size 18 --width 420 --wrap --rtl on --align trailing --margin 10 -o "$picture" "$paragraph"
echo "The picture is $picture"
echo
compare="$(dirname "$picture")/demo-compare.png"
echo "== zarvel view --canvas gpu,d2d: the same paragraph through the layouts installed over two canvas kinds =="
"$zarvel" view --canvas gpu,d2d --size 18 --width 420 --wrap --rtl on --align trailing --margin 10 \
    -o "$compare" "$paragraph"
echo "The picture is $compare: on the left the library's own layout; on the right Pango's layout as the"
echo "library corrects it. Like DirectWrite, that one aligns by reading direction, so trailing is the left"
echo "edge of a right-to-left paragraph."
echo
edit="$(dirname "$picture")/demo-edit.png"
echo "== zarvel edit: typing into a right-to-left edit, then Shift+Right twice (backwards, in a right-to-left edit) =="
"$zarvel" edit --align trailing --width 320 --size 16 --scale 2 -o "$edit" \
    --keys "End,type: نسخهٔ 3.2 منتشر شد,Shift+Right,Shift+Right" "برنامهٔ Zarvel"
echo "The picture is $edit"
echo
memo="$(dirname "$picture")/demo-memo.png"
echo "== zarvel memo: a right-to-left memo holding the shipped sample; a new line typed, then Shift+Right (backwards in a right-to-left memo) across a direction boundary =="
"$zarvel" memo --align trailing --rtl-form --width 360 --height 120 --size 16 --scale 2 -o "$memo" \
    --keys "Ctrl+End,Return,type:گزارش report-2024.pdf را باز کنید,Shift+Right,Shift+Right,Shift+Right,Shift+Right,Shift+Right,Shift+Right,Shift+Right,Shift+Right,Shift+Right,Shift+Right,Shift+Right,Shift+Right,Shift+Right,Shift+Right" \
    "$sample"
echo "The picture is $memo"
echo
tabs="$(dirname "$picture")/demo-tabs.png"
echo "== zarvel tabs: a right-to-left tab control, a tab added with the new-tab button =="
"$zarvel" tabs --tabs "ویرایشگرها,یادداشت,درخت" --rtl-form --show-buttons --click 12,12 -o "$tabs"
echo "The picture is $tabs"
echo
tree="$(dirname "$picture")/demo-tree.png"
echo "== zarvel tree: the library's tree view, its items hanging from the right edge =="
printf 'ادبیات فارسی\n  شعر\n    حافظ\n    سعدی\n  نثر\nترجمه‌ها\n  Hamlet\n' |
    "$zarvel" tree --rtl-form -o "$tree"
echo "The picture is $tree"
echo
label="$(dirname "$picture")/demo-label.png"
echo "== zarvel label: Persian HTML with two links in a right-to-left label, its first link clicked =="
"$zarvel" label --from html --rtl-form --wrap --width 360 --height 60 --text-align trailing --size 15 \
    --keep-formatting --click 180,20 -o "$label" \
    '<P>دیوان <B>حافظ</B> را در <A HREF="https://fa.wikipedia.org/wiki/حافظ">ویکی‌پدیا (فارسی)</A> یا <A HREF="https://ganjoor.net">Ganjoor 2.0</A> بخوانید.</P>'
echo "The picture is $label"
echo
echo "== zarvel palette: the \"RTL\" page the design-time plug-in fills =="
"$zarvel" palette
