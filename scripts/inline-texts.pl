#!/usr/bin/env perl
# Lists the texts written in the game's code instead of the localization table, one "file:line: text"
# a line: a string literal given to a label (Label::SetText and the scene kits' builders, at the
# argument that becomes the label's text) that is no term of the table, and any literal in Hangul or
# kana/kanji. Usage: inline-texts.pl TABLE FILE...
use strict;
use warnings;
use utf8;
binmode STDOUT, ':encoding(UTF-8)';

# The builders whose argument (counted from 0) becomes a label's text. A new kit function that takes
# a text adds itself here.
my %text_argument = (
  SetText => 0,            # engine::Label
  AddLabel => 1,           # HudKit (scenes/)
  TextNode => 4,
  Card => 4,
  GlossyButton => 7,
  Answer => 6,             # PopupKit
  PopupRoot => 5,
  Popup => 5,
  Content => 2,
  Text => 0,               # the tutorial pages' picture captions
  Booster => 2,
  TestSwitch => 4,         # the start-up scene's developer switches
  BoosterButton => 5,      # the booster bar
  BuildSoundToggle => 5,   # the pause panel's switches
  Pill => 4,               # the result panels
  StagePanel => 5,
);

# Literals with letters that are no texts: number formats ("x3", "x 12"), the close sign and the
# names of keys and pad buttons, the painted sprites' cache key.
my @not_texts = (qr/^x ?\d*$/, qr/^X$/, qr/^(?:B  N  U|LB  RB  RT)$/, qr/^art \{\}$/);
# Hangul or kana/kanji written in code for no player: the analytics message of a first clear.
my %not_shown = ('스테이지 {0} 클리어' => 1);

my ($table, @files) = @ARGV;
my %terms;
open my $tsv, '<:encoding(UTF-8)', $table or die "inline-texts: cannot read $table\n";
while (<$tsv>) {
  next if /^#/ || /^Key\t/ || /^\s*$/;
  $terms{(split /\t/)[0]} = 1;
}
close $tsv;

sub is_text {
  my ($literal) = @_;
  return 0 if $terms{$literal} || $literal !~ /\p{L}/;
  return 0 if grep { $literal =~ $_ } @not_texts;
  return 1;
}

# The C++ escapes of a literal written out ("\xE2\x98\x85" as the character).
sub unescape {
  my ($body) = @_;
  my $bytes = $body;
  utf8::encode($bytes);
  $bytes =~ s/\\x([0-9A-Fa-f]{2})/chr(hex $1)/ge;
  $bytes =~ s/\\n/\n/g;
  $bytes =~ s/\\(.)/$1/g;
  my $text = $bytes;
  return utf8::decode($text) ? $text : $bytes;
}

for my $file (@files) {
  open my $in, '<:encoding(UTF-8)', $file or next;
  local $/;
  my $code = <$in>;
  close $in;
  # Comments become spaces (keeping line ends), so neither their words nor their quotes count.
  $code =~ s{("(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')|//[^\n]*|/\*.*?\*/}{defined $1 ? $1 : do { (my $c = $&) =~ s/[^\n]/ /g; $c }}gse;
  my $line_of = sub { my ($at) = @_; 1 + (substr($code, 0, $at) =~ tr/\n//) };
  my %seen;
  my $report = sub {
    my ($at, $literal) = @_;
    my $where = "$file:" . $line_of->($at);
    print "$where: \"$literal\"\n" unless $seen{"$where\t$literal"}++;
  };

  # Hangul and kana/kanji belong in the table, wherever they are written.
  while ($code =~ /"((?:\\.|[^"\\\n])*)"/g) {
    my ($at, $literal) = ($-[0], unescape($1));
    $report->($at, $literal) if $literal =~ /[\x{1100}-\x{11FF}\x{3040}-\x{30FF}\x{3400}-\x{9FFF}\x{AC00}-\x{D7AF}]/ && !$not_shown{$literal};
  }

  # In scene content (tables of pages, rows and captions) a literal of words is a text: it has a
  # letter and a space, or ends a sentence. The log's lines and include lines are no scene content.
  if ($file =~ m{^(?:\./)?(?:scenes|popups)/}) {
    (my $content = $code) =~ s{^[ \t]*#[^\n]*|Log::(?:Info|Debug)\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)}{(my $c = $&) =~ s/[^\n]/ /g; $c}gme;
    while ($content =~ /"((?:\\.|[^"\\\n])*)"/g) {
      my ($at, $literal) = ($-[0], unescape($1));
      $report->($at, $literal) if $literal =~ /\p{L}/ && $literal =~ /\s|[!?]$|\.\.\.$/ && is_text($literal);
    }
  }

  my $names = join '|', keys %text_argument;
  while ($code =~ /\b($names)\s*(?:<[^<>()]*>)?\s*\(/g) {
    my ($name, $open) = ($1, $+[0]);
    my $wanted = $text_argument{$name};
    # Walks the arguments: brackets nest, string and character literals are skipped whole.
    my ($depth, $index, $pos, $start) = (0, 0, $open, $open);
    my @arguments;
    while ($pos < length $code) {
      my $c = substr($code, $pos, 1);
      if ($c eq '"' || $c eq "'") {
        pos($code) = $pos;
        $code =~ /\G(?:"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')/gc or last;
        $pos = pos($code);
        next;
      }
      if ($c =~ /[([{]/) { ++$depth; }
      elsif ($c =~ /[)\]}]/) {
        if ($depth == 0) { push @arguments, [$start, $pos]; last; }
        --$depth;
      } elsif ($c eq ',' && $depth == 0) {
        push @arguments, [$start, $pos];
        $start = $pos + 1;
      }
      ++$pos;
    }
    pos($code) = $open;
    next unless $wanted < @arguments;
    my ($from, $to) = @{$arguments[$wanted]};
    my $argument = substr($code, $from, $to - $from);
    # Adjacent literals ("\xC3\x97" "2") are one literal.
    $argument =~ s/"\s+"//g;
    while ($argument =~ /"((?:\\.|[^"\\\n])*)"/g) {
      my ($at, $literal) = ($from + $-[0], unescape($1));
      $report->($at, $literal) if is_text($literal);
    }
  }
}
