<?php
// The sabre/vobject validator on a file of ours: every message it has, one a line.
require_once 'Sabre/VObject/autoload.php';
use Sabre\VObject;
$data = file_get_contents($argv[1]);
$items = [];
if (stripos(ltrim($data), 'BEGIN:VCARD') === 0) {
    $split = new VObject\Splitter\VCard(fopen($argv[1], 'r'));
    while ($card = $split->getNext())
        $items[] = $card;
} else {
    $items[] = VObject\Reader::read($data);
}
$n = 0;
foreach ($items as $item) {
    foreach ($item->validate() as $w) {
        echo $w['level'], ' ', $w['message'], "\n";
        $n++;
    }
}
fwrite(STDERR, count($items) . " items, $n messages\n");
